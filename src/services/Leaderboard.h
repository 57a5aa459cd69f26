#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// The game services' score display. No game service stands behind it in this build, so starting and saving a
// score do nothing.
class Leaderboard : public Component {
  public:
    std::string userName;
    Ref<SceneObject> ScorePanel;

    void SaveScore(int score);

    static void Describe(ClassInfo<Leaderboard>& c);
};

}  // namespace bw
