#include "platform/core/Component.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Which callbacks a class has its own code for decides which calls it is sent, so a class that inherits its
// callback from a base between it and Component counts as having it.
struct Plain : Component {};
struct HearsTriggers : Component {
    void OnTriggerStay(Collider&) override {}
};
struct InheritsTriggers : HearsTriggers {};
struct HearsContactsAndFrames : Component {
    void OnFrame() override {}
    void OnContactEnter(const Contact&) override {}
    void OnContactExit(const Contact&) override {}
};

TEST(CallbackMask, AClassIsSentOnlyTheCallbacksItOrABaseHasItsOwnCodeFor) {
    struct Case {
        const char* what;
        uint16_t mask;
        uint16_t expected;
    };
    const Case cases[] = {
        {"none of its own", Component::FrameCallbacksOf<Plain>(), 0},
        {"a trigger stay", Component::FrameCallbacksOf<HearsTriggers>(), Component::cOnTriggerStay},
        {"a trigger stay from its base", Component::FrameCallbacksOf<InheritsTriggers>(), Component::cOnTriggerStay},
        {"a frame, contact enter and exit", Component::FrameCallbacksOf<HearsContactsAndFrames>(),
         Component::cOnFrame | Component::cOnContactEnter | Component::cOnContactExit},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mask, c.expected) << c.what;
}

}  // namespace
}  // namespace bw
