#pragma once

#include "platform/anim/AnimModule.h"
#include "platform/anim/AnimationJson.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/ClassInfo.h"
#include "platform/scene/ContentPaths.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bw::test {

// Receives animation events: each call records the frame it came in and its argument.
struct EventProbe : Component {
    std::vector<std::string> calls;
    void Step() { calls.push_back("Step@" + std::to_string(GetEngine().GetTime().FrameCount())); }
    void Land(int value) {
        calls.push_back("Land(" + std::to_string(value) + ")@" + std::to_string(GetEngine().GetTime().FrameCount()));
    }
    static void Describe(ClassInfo<EventProbe>& c) {
        c.Operation("Step", &EventProbe::Step);
        c.Operation("Land", &EventProbe::Land);
    }
};

// Points the content folder somewhere else for one test.
struct ContentRoot {
    explicit ContentRoot(const std::filesystem::path& root) { ContentPaths::SetRoot(root); }
    ~ContentRoot() { ContentPaths::SetRoot({}); }
    ContentRoot(const ContentRoot&) = delete;
    ContentRoot& operator=(const ContentRoot&) = delete;
};

// A run with the animation module and its system, at frames of 1/8 s so clip times land on exact floats.
struct AnimRun {
    AnimRun() {
        RegisterAnimModule();
        ComponentRegistry::Instance().Register<EventProbe>("EventProbe");
        c = std::make_unique<SceneTestContext>();
        c->GetEngine().AddSubsystem<AnimationSystem>();
        c->SetFrameSeconds(0.125f);
    }
    std::unique_ptr<SceneTestContext> c;
};

inline std::shared_ptr<const AnimatorController> Controller(const std::string& json) {
    auto parsed = ParseAnimatorController(json, "test.json", nullptr);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return parsed.Ok() ? std::shared_ptr<const AnimatorController>(*parsed) : nullptr;
}

inline std::shared_ptr<const AnimationClip> Clip(const std::string& json) {
    auto parsed = ParseAnimationClip(json, "test.json");
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return parsed.Ok() ? std::shared_ptr<const AnimationClip>(*parsed) : nullptr;
}

}  // namespace bw::test
