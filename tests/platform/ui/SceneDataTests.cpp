/*
 * Builds a menu from JSON scene data and checks that it behaves like one made in code. The text
 * goes through a registered scene builder, a step lays it out, and one click on the button must
 * run its bindings on another object, whose recorder keeps the calls in order.
 */
#include "UiTestContext.h"

#include "platform/scene/SceneLoader.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

using Strings = std::vector<std::string>;

// The button's bindings name their target by object id: ref 1 is Receiver. The JSON type of each
// arg fits the operation's parameter: true for a bool, 4 for an int, 0.25 for a float and "go" for
// a string.
constexpr const char* cMenu = R"({ "format": 1, "objects": [
  { "id": 1, "name": "Receiver", "components": [ { "type": "CallRecorder" } ] },
  { "id": 2, "name": "Canvas",
    "components": [ { "type": "Canvas", "ScaleMode": "ScaleWithScreenSize", "ReferenceResolution": [640, 360] },
                    { "type": "UIRect" } ],
    "children": [
      { "id": 3, "name": "PlayButton",
        "components": [
          { "type": "UIRect", "AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1],
            "AnchoredPosition": [-10, -10], "SizeDelta": [100, 40] },
          { "type": "Image", "Sprite": "ui/play.png", "Color": [0, 0.65, 0.03, 1] },
          { "type": "Button", "OnClick": [
            { "target": { "ref": 1 }, "component": "CallRecorder", "operation": "Ping" },
            { "target": { "ref": 1 }, "component": "CallRecorder", "operation": "Flag", "arg": true },
            { "target": { "ref": 1 }, "component": "CallRecorder", "operation": "Count", "arg": 4 },
            { "target": { "ref": 1 }, "component": "CallRecorder", "operation": "Ratio", "arg": 0.25 },
            { "target": { "ref": 1 }, "component": "CallRecorder", "operation": "Say", "arg": "go" } ] } ] },
      { "id": 4, "name": "Label",
        "components": [ { "type": "UIRect" }, { "type": "Text", "Text": "Score {0}", "FontSize": 30,
                                                 "Alignment": "MiddleCenter", "RaycastTarget": false } ] } ] } ] })";

Status LoadMenu(UiTestContext& ctx, std::string json) {
    // The builder holds its own copy of the text because it stays registered with the engine after
    // this function returns.
    ctx.GetEngine().RegisterSceneBuilder(
        "Menu", [json](Scene& s) { return SceneLoader::LoadText(s, json, "Menu.json", "content"); });
    return ctx.GetEngine().LoadSceneNow("Menu");
}

TEST(UiSceneData, AMenuFromSceneDataLaysOutAndItsButtonCallsEveryBinding) {
    UiTestContext ctx;
    ASSERT_TRUE(LoadMenu(ctx, cMenu).Ok());
    ctx.Step();
    SceneObject& button = ctx.Find("PlayButton");
    const ScreenRect r = button.GetComponent<UIRect>()->ScreenRectangle();  // the screen is twice the reference
    // Anchors and pivot at (1, 1) tie the button's bottom-right corner to the screen's, so
    // negative offsets move it inwards. At scale 2 the margin of 10 becomes 20 and the size 100x40
    // becomes 200x80, giving X = 1060 and Y = 620.
    EXPECT_EQ(r.X, 1280 - 20 - 200);
    EXPECT_EQ(r.Y, 720 - 20 - 80);
    EXPECT_EQ(ctx.Find("Label").GetComponent<Text>()->GetText(), "Score {0}");

    ctx.Click({r.X + 10, r.Y + 10});
    EXPECT_EQ(ctx.Find("Receiver").GetComponent<CallRecorder>()->calls,
              (Strings{"Ping", "Flag true", "Count 4", "Ratio 0.25", "Say go"}));
}

}  // namespace
}  // namespace bw::test
