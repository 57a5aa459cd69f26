/*
 * Feeds small scripts to InputScript and checks either the parsed actions or the exact error.
 * Parse works on text in memory with a file name used only for messages, while Load takes a path
 * and adds the checks on the file itself. Both give a result that must be tested before use: on
 * success it holds the actions, otherwise Error() holds one short line. The parsing rules come
 * first, then the error messages and odd bytes, and last the files that Load refuses.
 */
#include "InputScript.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    // The script spells the key "Space" once and "space" once. Both are accepted, and the action
    // keeps the name as it was written.
    EXPECT_EQ(a[6].verb, ScriptVerb::Key);
    EXPECT_EQ(a[6].name, "Space");
    EXPECT_TRUE(a[6].down);
    EXPECT_FALSE(a[7].down);
    EXPECT_EQ(a[8].verb, ScriptVerb::Quit);
    EXPECT_EQ(a[8].line, 11);
}

TEST(InputScript, ActionsRunInTimeOrderAndSameTimesKeepFileOrder) {
    // The lines are out of order on purpose. Sorting by time must be stable: the two presses at 1
    // stay B before A as in the file, although sorting by name would swap them.
    auto script = InputScript::Parse("2 quit\n1 press B\n1 press A\n0 tap 1 1\n", "order.input");
    ASSERT_TRUE(script) << script.Error();
    std::vector<std::string> order;
    for (const auto& a : script->Actions()) order.push_back(std::string(ScriptVerbName(a.verb)) + a.name);
    EXPECT_EQ(order, (std::vector<std::string>{"tap", "pressB", "pressA", "quit"}));
}

TEST(InputScript, SceneLinesSplitTheScriptIntoPartsEachInItsOwnTimeOrder) {
    // Times start again after each scene line, so sorting must not cross one. In the first part B
    // (0) moves before A (1), and in the second D (0) before C (0.5). C and the second scene line
    // share the time 0.5 and keep their file order, so the scene line still ends its part.
    auto script = InputScript::Parse("1 press A\n0 press B\n2 scene Menu\n0.5 press C\n0 press D\n0.5 scene Place\n"
                                     "3 quit\n",
                                     "parts.input");
    ASSERT_TRUE(script) << script.Error();
    std::vector<std::string> order;
    for (const auto& a : script->Actions()) {
        // The section number goes in front of the verb and name, so one string shows both the part
        // and the order. A scene line counts to the part it ends: "0sceneMenu" is followed by
        // "1pressD".
        order.push_back(std::to_string(a.section) + ScriptVerbName(a.verb) + a.name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"0pressB", "0pressA", "0sceneMenu", "1pressD", "1pressC", "1scenePlace",
                                               "2quit"}));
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
        {"1 key spacebar down", "key: unknown key \"spacebar\" (expected a-z", 1},
        {"1 key F13 down", "key: unknown key \"F13\"", 1},
        {"1 pad z down", "pad: unknown gamepad button \"z\"", 1},
        {"1 pad a pressed", "pad: expected down or up, got \"pressed\"", 1},
        {"1 stick leftz 0", "stick: unknown stick or trigger \"leftz\"", 1},
        {"1 stick lefty -1.5", "stick: expected a position from -1 to 1, got \"-1.5\"", 1},
        {"1 tap 1e300 5", "tap: \"1e300\" is far off the screen", 1},
        {"1 tap 5 -20000", "tap: \"-20000\" is far off the screen", 1},
        {"1 drag 0 0 99999 0 1", "drag: \"99999\" is far off the screen", 1},
        {"1 drag 0 0 10 10 1e9", "drag: \"1e9\" is longer than an hour", 1},
        {"1 scene", "scene takes 1 argument (scene NAME), got 0", 1},
        {"0 scene Menu\n5 press A\n2 scene Place", "a scene line ends its part of the script, but line 2", 3},
    };
    for (const BadLine& c : cases) {
        auto script = InputScript::Parse(c.text, "bad.input");
        ASSERT_FALSE(script) << c.text;
        const std::string prefix = "bad.input:" + std::to_string(c.line) + ": ";
        // rfind with position 0 can match only at the very start, so this is a check that the
        // message begins with the prefix.
        EXPECT_EQ(script.Error().rfind(prefix, 0), 0u) << c.text << " -> " << script.Error();
        EXPECT_NE(script.Error().find(c.error), std::string::npos) << c.text << " -> " << script.Error();
    }
}

TEST(InputScript, ErrorsQuoteWhatTheyFoundEscapedAndShortened) {
    // Binary garbage as the action, and a huge button name: one short line each, every byte printable.
    std::string garbage = "1 \x01\x1b[2J\xff\xfe\xc3\xa9\"\\";
    garbage += std::string(5000, 'z') + "\n";
    auto bad = InputScript::Parse(garbage, "bad.input");
    ASSERT_FALSE(bad);
    // Control bytes, bytes that are not valid UTF-8, the quote and the backslash appear as \x
    // escapes. The pair c3 a9 is a valid UTF-8 letter and stays as it is.
    EXPECT_NE(bad.Error().find("unknown action \"\\x01\\x1b[2J\\xff\\xfe\xc3\xa9\\x22\\x5czzz"), std::string::npos)
        << bad.Error();
    // The count covers the whole word before shortening: 11 odd bytes and 5000 times z make 5011.
    // The time and the space before it are not part of it.
    EXPECT_NE(bad.Error().find("... (5011 bytes)"), std::string::npos) << bad.Error();
    EXPECT_LT(bad.Error().size(), 300u);
    // The cast matters where char is signed: the bytes c3 and a9 kept in the message would be
    // negative and fail the comparison with 0x20.
    for (char c : bad.Error()) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << bad.Error();

    // 50 million bytes show that the message size does not follow the input size: the name is cut
    // in the message and the limit of 256 bytes is stated.
    auto longName = InputScript::Parse("0 press " + std::string(50'000'000, 'B') + "\n", "big.input");
    ASSERT_FALSE(longName);
    EXPECT_NE(longName.Error().find("big.input:1: press: the name \"BBBB"), std::string::npos);
    EXPECT_NE(longName.Error().find("is longer than 256 bytes"), std::string::npos);
    EXPECT_LT(longName.Error().size(), 300u);
}

TEST(InputScript, AByteOrderMarkAtTheStartIsSkipped) {
    // The literal is split after the mark because a hex escape takes every hex digit that follows.
    // Written as one literal, the 0 of the time would be read as part of the last escape.
    auto script = InputScript::Parse("\xEF\xBB\xBF"
                                     "0 press JumpButton\n1 quit\n",
                                     "bom.input");
    ASSERT_TRUE(script) << script.Error();
    ASSERT_EQ(script->Actions().size(), 2u);
    EXPECT_EQ(script->Actions()[0].name, "JumpButton");
    // Only at the start: elsewhere it is part of a word.
    EXPECT_FALSE(InputScript::Parse("0 quit\n\xEF\xBB\xBF"
                                    "1 quit\n",
                                    "bom.input"));
}

TEST(InputScript, OnlyARegularReadableFileIsTakenAndEveryOtherIsAnErrorNamingIt) {
    test::TempDir dir;
    const std::string fifo = (dir / "pipe.input").string();
    // Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody does
    // here, so a Load that opened it the plain way would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* error;
    } cases[] = {
        {"/nonexistent/folder/x.input", "cannot open it (No such file or directory)"},
        {dir.Path().string(), "a folder, expected a text file of actions"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/proc/self/mem", "cannot read it (Input/output error)"},
    };
    // /dev/zero never ends, so it has to be refused by its type and not by reading it.
    // /proc/self/mem is the opposite case: it reports itself as a regular file and fails only at
    // the first read, which tests the read error.
    for (const auto& c : cases) {
        auto script = InputScript::Load(c.path);
        ASSERT_FALSE(script) << c.path;
        EXPECT_EQ(script.Error().rfind("input script \"" + c.path + "\": ", 0), 0u) << script.Error();
        EXPECT_NE(script.Error().find(c.error), std::string::npos) << script.Error();
    }
}

TEST(InputScript, MissingFileIsAnErrorNamingIt) {
    auto script = InputScript::Load("/nonexistent/folder/x.input");
    ASSERT_FALSE(script);
    EXPECT_NE(script.Error().find("/nonexistent/folder/x.input"), std::string::npos);
}

}  // namespace
}  // namespace bw
