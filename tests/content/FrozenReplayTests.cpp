#include "PlaceRuns.h"
#include "Runner.h"

#include "platform/core/Engine.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/ContentSceneSource.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>

namespace bw {
namespace {

// Frozen copies of parts of the House and the Garden (tests/content/frozen: every object written out whole, so no
// template or scene edit changes them) replayed with their scripts and seed 11. The state hash after the replay
// pins how the engine and the game code play them: physics, movement, scoring, rides. A change in it is a change
// in behaviour; when it is intended, take the new hash from the failure and say in the commit what changed.
// The shipped places are checked by what their demos do instead (the place tests), so editing them pins nothing.
struct Frozen {
    const char* scene;
    const char* hash;
    int minScore;  // the replay must still play: a hash of a run that did nothing would pin nothing
};

const Frozen cFrozen[] = {
    {"FrozenHouse", "01352b505d01d4a7", 50},
    {"FrozenGarden", "dcb5025a486c027d", 50},
};

using FrozenReplayTest = test::PlaceSceneTest;

TEST_F(FrozenReplayTest, FrozenScenesReplayToTheirPinnedStateHashes) {
    const auto folder = test::SourceDir() / "tests/content/frozen";
    for (const Frozen& f : cFrozen) {
        SCOPED_TRACE(f.scene);
        RunnerOptions o = test::PlaceRun(f.scene, RunnerOptions::cDefaultFrames * 10);
        o.noInput = false;
        o.inputFile = (folder / (std::string(f.scene) + ".input")).string();
        Runner runner(o);
        // Scenes from the frozen folder; templates, sounds and materials from the content as usual.
        runner.OnEngineReady([&folder](Engine& engine) {
            engine.SetSceneSource(std::make_unique<ContentSceneSource>(ContentPaths::Root(), folder));
        });
        const Runner::Outcome out = runner.Execute();
        ASSERT_EQ(out.exitCode, 0) << out.error;
        EXPECT_EQ(test::LinesAtLevel(out.report, "error"), std::vector<std::string>{});
        EXPECT_GE(out.report["score"].get<int>(), f.minScore);
        EXPECT_EQ(out.report["state_hash"], f.hash);
    }
}

}  // namespace
}  // namespace bw
