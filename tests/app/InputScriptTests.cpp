#include "InputScript.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(InputScript, ReadsEveryActionWithItsArgumentsSkippingCommentsAndBlankLines) {
    const char* text = "# a comment line\n"
                       "\n"
                       "0.5 joystick -1 0.25   # trailing comment\n"
                       "1 press JumpButton\n"
                       "1.5 release JumpButton\n"
                       "1.7 dismiss TutorialPlayButton\n"
                       "  2\ttap 640 360\r\n"
                       "3 drag 10 20 30 40 0.5\n"
                       "4 key Space down\n"
                       "4.5 key space up\n"
                       "6 quit";
    auto script = InputScript::Parse(text, "demo.input");
    ASSERT_TRUE(script) << script.Error();
    const auto& a = script->Actions();
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[0].verb, ScriptVerb::Joystick);
    EXPECT_DOUBLE_EQ(a[0].time, 0.5);
    EXPECT_EQ(a[0].line, 3);
    EXPECT_FLOAT_EQ(a[0].x, -1);
    EXPECT_FLOAT_EQ(a[0].y, 0.25f);
    EXPECT_EQ(a[1].verb, ScriptVerb::Press);
    EXPECT_EQ(a[1].name, "JumpButton");
    EXPECT_EQ(a[2].verb, ScriptVerb::Release);
    EXPECT_EQ(a[3].verb, ScriptVerb::Dismiss);
    EXPECT_EQ(a[3].name, "TutorialPlayButton");
    EXPECT_EQ(a[4].verb, ScriptVerb::Tap);
    EXPECT_FLOAT_EQ(a[4].x, 640);
    EXPECT_FLOAT_EQ(a[4].y, 360);
    EXPECT_EQ(a[5].verb, ScriptVerb::Drag);
    EXPECT_EQ((std::vector<float>{a[5].x, a[5].y, a[5].x2, a[5].y2, a[5].seconds}),
              (std::vector<float>{10, 20, 30, 40, 0.5f}));
    EXPECT_EQ(a[6].verb, ScriptVerb::Key);
    EXPECT_EQ(a[6].name, "Space");
    EXPECT_TRUE(a[6].down);
    EXPECT_FALSE(a[7].down);
    EXPECT_EQ(a[8].verb, ScriptVerb::Quit);
    EXPECT_EQ(a[8].line, 11);
}

TEST(InputScript, ActionsRunInTimeOrderAndSameTimesKeepFileOrder) {
    auto script = InputScript::Parse("2 quit\n1 press B\n1 press A\n0 tap 1 1\n", "order.input");
    ASSERT_TRUE(script) << script.Error();
    std::vector<std::string> order;
    for (const auto& a : script->Actions()) order.push_back(std::string(ScriptVerbName(a.verb)) + a.name);
    EXPECT_EQ(order, (std::vector<std::string>{"tap", "pressB", "pressA", "quit"}));
}

TEST(InputScript, SceneLinesSplitTheScriptIntoPartsEachInItsOwnTimeOrder) {
    auto script = InputScript::Parse("1 press A\n0 press B\n2 scene Menu\n0.5 press C\n0 press D\n0.5 scene Place\n"
                                     "3 quit\n",
                                     "parts.input");
    ASSERT_TRUE(script) << script.Error();
    std::vector<std::string> order;
    for (const auto& a : script->Actions()) {
        order.push_back(std::to_string(a.section) + ScriptVerbName(a.verb) + a.name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"0pressB", "0pressA", "0sceneMenu", "1pressD", "1pressC",
                                               "1scenePlace", "2quit"}));
    EXPECT_TRUE(script->Quits());
}

struct BadLine {
    const char* text;
    const char* error;  // the whole message must start with "bad.input:<line>: " and contain this
    int line;
};

TEST(InputScript, EachKindOfBadLineIsAnErrorNamingTheFileAndLine) {
    const std::vector<BadLine> cases = {
        {"soon tap 1 2", "expected a time in game seconds", 1},
        {"-1 tap 1 2", "expected a time in game seconds", 1},
        {"nan tap 1 2", "expected a time in game seconds", 1},
        {"# ok\n\n3", "missing an action after the time", 3},
        {"1 jump", "unknown action \"jump\"", 1},
        {"1 tap 5", "tap takes 2 arguments (tap X Y), got 1", 1},
        {"1 quit now", "quit takes 0 arguments", 1},
        {"1 press", "press takes 1 argument (press NAME), got 0", 1},
        {"1 press Jump Button", "press takes 1 argument", 1},
        {"1 dismiss", "dismiss takes 1 argument (dismiss NAME), got 0", 1},
        {"0 quit\n1 joystick left 0", "joystick: expected a number, got \"left\"", 2},
        {"1 joystick 1.5 0", "joystick axes must be within -1..1", 1},
        {"1 drag 0 0 10 10 0", "drag: SECONDS must be above zero", 1},
        {"1 drag 0 0 10 10", "drag takes 5 arguments", 1},
        {"1 key space pressed", "key: expected down or up, got \"pressed\"", 1},
        {"1 tap 1e999 0", "tap: expected a number", 1},
        {"1 scene", "scene takes 1 argument (scene NAME), got 0", 1},
        {"0 scene Menu\n5 press A\n2 scene Place", "a scene line ends its part of the script, but line 2", 3},
    };
    for (const BadLine& c : cases) {
        auto script = InputScript::Parse(c.text, "bad.input");
        ASSERT_FALSE(script) << c.text;
        const std::string prefix = "bad.input:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(script.Error().rfind(prefix, 0), 0u) << c.text << " -> " << script.Error();
        EXPECT_NE(script.Error().find(c.error), std::string::npos) << c.text << " -> " << script.Error();
    }
}

TEST(InputScript, MissingFileIsAnErrorNamingIt) {
    auto script = InputScript::Load("/nonexistent/folder/x.input");
    ASSERT_FALSE(script);
    EXPECT_NE(script.Error().find("/nonexistent/folder/x.input"), std::string::npos);
}

}  // namespace
}  // namespace bw
