/*
 * Records named objects over several frames and compares the JSON report with what the scene held
 * at each one. One test takes a single name through being visible, hidden by its parent, destroyed
 * and created again; the other checks the closing warning for a name that was never there.
 */
#include "WatchRecorder.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(WatchRecorder, RecordsPositionAndActiveFlagsAndMarksFramesWithoutTheObject) {
    test::SceneTestContext ctx;
    SceneObject& parent = ctx.Create("Shelf");
    SceneObject& cup = ctx.Create("Cup", &parent);
    parent.GetTransform().SetPosition({1, 2, 3});
    // Adds 0.5 to the shelf's height of 2, so a report in world space must read 2.5.
    cup.GetTransform().SetLocalPosition({0, 0.5f, 0});
    WatchRecorder watch({"Cup", "Cup"});  // a name given twice is watched once
    watch.Record(ctx.GetScene(), 1);
    parent.SetActive(false);
    ctx.Step();
    watch.Record(ctx.GetScene(), 2);
    // The name goes away here and comes back in frame 4, so a reference kept from frame 1 would
    // miss the new cup.
    ctx.GetScene().Destroy(cup);
    ctx.Step();
    watch.Record(ctx.GetScene(), 3);
    ctx.Create("Cup").GetTransform().SetPosition({4, 0, 0});  // another object by the name is picked up
    ctx.Step();
    watch.Record(ctx.GetScene(), 4);

    const nlohmann::json report = watch.Report();
    ASSERT_EQ(report.size(), 1u);
    const nlohmann::json& frames = report["Cup"];
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0]["frame"], 1);
    EXPECT_EQ(frames[0]["position"], nlohmann::json({1.0f, 2.5f, 3.0f}));
    EXPECT_EQ(frames[0]["active"], true);
    EXPECT_EQ(frames[0]["active_in_hierarchy"], true);
    EXPECT_EQ(frames[1]["active"], true) << "its own flag stays set";
    EXPECT_EQ(frames[1]["active_in_hierarchy"], false) << "its parent is off";
    EXPECT_EQ(frames[2], nlohmann::json({{"frame", 3}, {"present", false}}));
    EXPECT_EQ(frames[3]["position"], nlohmann::json({4.0f, 0.0f, 0.0f}));
}

TEST(WatchRecorder, WarnsOnceForEachNameNoFrameFound) {
    test::SceneTestContext ctx;
    ctx.Create("Cup");
    WatchRecorder watch({"Cup", "Saucer"});
    for (int frame = 1; frame <= 3; ++frame) watch.Record(ctx.GetScene(), frame);
    // Empties the log so that the single line expected below can only come from the closing check.
    ctx.Logs().Clear();
    watch.WarnAboutNamesNeverFound();
    ASSERT_EQ(ctx.Logs().Lines().size(), 1u);
    EXPECT_EQ(ctx.Logs().Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(ctx.Logs().Lines()[0].text, "--watch Saucer: no object by that name in any frame");
    // A name never found still gets an entry for each of the three recorded frames.
    EXPECT_EQ(watch.Report()["Saucer"].size(), 3u);
}

}  // namespace
}  // namespace bw
