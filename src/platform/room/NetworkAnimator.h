#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/room/Wire.h"

#include <map>
#include <string>

namespace bw {

class Animator;

// Keeps an animator's parameters in step on the other clients: the owner's network view sends them with its
// transform, and a copy sets them on its own animator (the first active one in its children, looked up again when
// the shown model changes). Discrete: a parameter goes out only when it has changed (in the next few updates, as
// updates may be lost); otherwise every parameter goes out with every update. A trigger is sent as the number of
// times it was set, so a copy fires it once for each rise, never again for a repeat.
class NetworkAnimator : public Component {
  public:
    static constexpr int ResendCount = 3;
    bool Discrete = false;

    Animator* Target();
    // Appends this animator's block to an owner's state update.
    void Write(wire::Writer& w);
    // Reads the block of an arrived update and applies it; false when it is unreadable (nothing applied).
    static bool Skip(wire::Reader& r);
    void Read(wire::Reader& r);

    static void Describe(ClassInfo<NetworkAnimator>& c);

  private:
    struct Sent {
        float f = 0;
        int i = 0;
        bool b = false;
        int count = 0;
        int resends = 0;
    };
    Ref<Animator> mAnimator;
    std::map<std::string, Sent, std::less<>> mSent;
    std::map<std::string, int, std::less<>> mSeenTriggers;
};

}  // namespace bw
