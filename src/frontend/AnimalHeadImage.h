#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// The portrait of one collectable animal in the menu's collection; the object is named after its animal ("Tiger").
// Until the animal is collected it stays as designed (a silhouette under its "QuestionMark"); once collected it
// shows in full colour and wobbles for as long as it is shown.
class AnimalHeadImage : public Component {
  public:
    float WiggleTime = 0.25f;
    float WiggleAngle = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
    bool IsCollected() const;

    static void Describe(ClassInfo<AnimalHeadImage>& c);

  private:
    Routine Wobble();
    void TurnTo(float degrees, float seconds);
    float mAngle = 0.0f;
};

}  // namespace bw
