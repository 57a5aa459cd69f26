/*
 * Checks the strict JSON syntax scanner and the rules for content paths. FindError returns the
 * first fault as a byte offset and a message, or nothing for valid text, and PositionOf turns the
 * offset into a line and column. The path test changes process-wide state, the environment
 * variable and the root, and puts it back before it ends.
 */
#include "platform/scene/ContentPaths.h"
#include "platform/scene/JsonSyntax.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bw {
namespace {

TEST(JsonSyntax, FindsTheFirstBadByteAndItsLineAndColumn) {
    struct Case {
        const char* text;
        int line, column;
        const char* message;
    };
    const Case cases[] = {
        {"{\"a\": 1,}", 1, 9, "expected a string key"},
        {"{\"a\" 1}", 1, 6, "expected ':'"},
        {"[1, 2\n, 3", 2, 4, "unexpected end of file"},
        {"{\n\n  \"a\": tru}", 3, 8, "expected a value"},
        {"[01]", 1, 3, "expected ',' or ']'"},
        {"[1.]", 1, 4, "expected a digit after '.'"},
        {"[1e999]", 1, 2, "number out of range"},
        {"[\"\\x\"]", 1, 4, "unknown escape"},
        {"[\"\\ud800\"]", 1, 3, "a high surrogate without its pair"},
        {"[\"a\x01\"]", 1, 4, "control character"},
        {"[\"\xC3\x28\"]", 1, 3, "invalid UTF-8"},
        {"{} {}", 1, 4, "unexpected text after the end"},
        {"   ", 1, 4, "the file is empty"},
    };
    // Lines and columns count from 1. In {"a": 1,} the comma is column 8 and the fault is the
    // brace after it, column 9. Text that ends too early is reported one past its last byte: three
    // spaces give column 4, so PositionOf must accept an offset equal to the length.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto error = JsonSyntax::FindError(c.text);
        ASSERT_TRUE(error.has_value());
        const JsonSyntax::Position at = JsonSyntax::PositionOf(c.text, error->offset);
        EXPECT_EQ(at.line, c.line);
        EXPECT_EQ(at.column, c.column);
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    }
}

TEST(JsonSyntax, AcceptsValidJsonAndRefusesNestingBeyondTheLimit) {
    EXPECT_FALSE(JsonSyntax::FindError(R"({"a": [1, -2.5e3, true, false, null, "\u00e9\ud83d\ude00 é"], "b": {}})"));
    // The limit is inclusive: three levels pass with a limit of 3, and the fourth is refused.
    EXPECT_FALSE(JsonSyntax::FindError("[[[]]]", 3));
    EXPECT_TRUE(JsonSyntax::FindError("[[[[]]]]", 3));
}

TEST(ContentPaths, TheEnvironmentNamesTheContentFolderAndDataPathsStayInsideIt) {
    const char* old = std::getenv("BW_CONTENT_DIR");
    // Copied because setenv may invalidate the text that getenv returned. Afterwards old serves
    // only to tell an unset variable from a set one.
    const std::string saved = old ? old : "";
    ::setenv("BW_CONTENT_DIR", "/somewhere/content", 1);
    EXPECT_EQ(ContentPaths::Root(), std::filesystem::path("/somewhere/content"));
    EXPECT_EQ(ContentPaths::SceneFile(ContentPaths::Root(), "Game"), "/somewhere/content/scenes/Game.json");
    EXPECT_EQ(ContentPaths::TemplateFile("/c", "pets/Sammy"), "/c/templates/pets/Sammy.json");
    ContentPaths::SetRoot("/elsewhere");
    // The root given to SetRoot wins over the environment variable, which is still set here.
    EXPECT_EQ(ContentPaths::Resolve("sounds/bark.wav"), "/elsewhere/sounds/bark.wav");
    ContentPaths::SetRoot({});
    if (old) {
        ::setenv("BW_CONTENT_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("BW_CONTENT_DIR");
    }

    for (const char* good : {"pets/Sammy", "a", "a.b/c_d-e"}) EXPECT_TRUE(ContentPaths::IsSafeRelative(good)) << good;
    // Refused are empty text, absolute paths, empty, "." or ".." segments, backslashes and control
    // characters. Dots inside a name, as in a.b, are fine.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", "a/", "./a", "a\\b", "a\nb"}) {
        EXPECT_FALSE(ContentPaths::IsSafeRelative(bad)) << bad;
    }
}

}  // namespace
}  // namespace bw
