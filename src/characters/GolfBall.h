#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

class DadBehavior;

// One of the dad's putts: it lives destoryInSeconds and tells its dad when it drops into the cup (a trigger
// named "golf_cup_collider").
class GolfBall : public Component {
  public:
    static constexpr std::string_view CupColliderName = "golf_cup_collider";

    // Run-time: the dad who putts it; a ball whose dad has stopped putting tells nobody.
    Ref<bw::DadBehavior> DadBehavior;
    float destoryInSeconds = 10;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void DestoryBall();

    static void Describe(ClassInfo<GolfBall>& c);
};

}  // namespace bw
