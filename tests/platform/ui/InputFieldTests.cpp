/*
 * Follows typed text from raw bytes to the stored value and the text on screen. TypedText::Clean
 * is tested alone first, then InputField, which filters by content type and limit, shows the
 * result in its linked Text and calls OnEndEdit when the edit ends. Text and keys are queued and
 * arrive in Step, while Type and Backspace act at once. NameEntry wires up a field, its two texts
 * and a recorder for the end of the edit.
 */
#include "UiTestContext.h"

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TypedText.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

using Strings = std::vector<std::string>;

// A limit of 0 means no limit. Dropped control characters are counted as characters but invalid
// input as bytes, so the two-byte C1 control counts 1 and the encoded surrogate counts 3.
struct CleanCase {
    const char* what;
    std::string typed;
    size_t limit;
    std::string kept;
    size_t control, invalid;
    bool cut;
};

TEST(UiTypedText, DropsControlCharactersAndInvalidUtf8AndCountsTheLimitInCharacters) {
    // Some literals are split because a hex escape takes in every hex digit that follows: "\x7fd"
    // would be one escape and not DEL and a d. With limit 7 the multi-byte row keeps h, é, l, l,
    // o, the space and w, which is 8 bytes.
    const CleanCase cases[] = {
        {"plain", "Sammy", 0, "Sammy", 0, 0, false},
        {"tabs, newlines, escape and DEL",
         "a\tb\nc\x1b\x7f"
         "d",
         0, "abcd", 4, 0, false},
        {"a C1 control", "a\xc2\x85z", 0, "az", 1, 0, false},
        {"multi-byte characters count once", "h\xc3\xa9llo w\xc3\xb6rld", 7, "h\xc3\xa9llo w", 0, 0, true},
        {"an emoji is one character", "\xf0\x9f\x90\xb6!", 1, "\xf0\x9f\x90\xb6", 0, 0, true},
        {"a stray continuation byte",
         "a\x80"
         "b",
         0, "ab", 0, 1, false},
        {"an overlong encoding", "a\xc0\xafz", 0, "az", 0, 2, false},
        {"an encoded surrogate", "a\xed\xa0\x80z", 0, "az", 0, 3, false},
        {"cut in the middle of a character", "ab\xe2\x82", 0, "ab", 0, 2, false},
    };
    for (const CleanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TypedText clean = TypedText::Clean(c.typed, c.limit);
        EXPECT_EQ(clean.text, c.kept);
        EXPECT_EQ(clean.controlDropped, c.control);
        EXPECT_EQ(clean.invalidDropped, c.invalid);
        EXPECT_EQ(clean.cut, c.cut);
    }
}

struct NameEntry {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    UIRect& rect = ctx.MakeRect("MultiplayerNameInput", canvas.Object(), {0, 0}, {300, 50});
    // Initializers run in declaration order, so rect already exists when AddField puts the
    // components on it. Moving field above rect would use an unset reference.
    InputField& field = AddField();
    Text& shown = ctx.MakeRect("MultiplayerNameText", rect.Object(), {0, 0}, {300, 50}).Object().AddComponent<Text>();
    Text& placeholder = ctx.MakeRect("Placeholder", rect.Object(), {0, 0}, {300, 50}).Object().AddComponent<Text>();
    SceneObject& receiver = ctx.Create("Receiver");
    CallRecorder& recorder = receiver.AddComponent<CallRecorder>();

    NameEntry() {
        field.TextComponent = &shown;
        field.PlaceholderComponent = &placeholder;
        field.Placeholder = "Your name";
        // The empty argument lets the field pass its own text to Say.
        field.OnEndEdit.push_back(CallBinding{Ref<SceneObject>(receiver), "CallRecorder", "Say", {}});
        // Setting the text comes last, when both texts and the placeholder words are in place for
        // the field to update.
        field.SetText("");
    }
    InputField& AddField() {
        rect.Object().AddComponent<Image>();
        return rect.Object().AddComponent<InputField>();
    }
};

TEST(UiInputField, ATapFocusesTypedTextArrivesAndReturnEndsTheEdit) {
    NameEntry e;
    EXPECT_TRUE(e.placeholder.Enabled());
    EXPECT_EQ(e.placeholder.GetText(), "Your name");
    e.ctx.Click({10, 10});
    ASSERT_TRUE(e.field.IsFocused());
    EXPECT_EQ(e.ctx.Ui().Focused(), &e.field);

    e.ctx.Ui().QueueText("Bel");
    e.ctx.Step();
    e.ctx.Ui().QueueText("lax");
    // Queued text is applied before keys in the same step: "Bel" and "lax" make "Bellax", and the
    // backspace then removes the x. The other order would give "Belax".
    e.ctx.In().QueueKey("backspace", true);
    e.ctx.Step();
    EXPECT_EQ(e.field.GetText(), "Bella");
    EXPECT_EQ(e.shown.GetText(), "Bella");
    EXPECT_FALSE(e.placeholder.Enabled());

    e.ctx.In().QueueKey("backspace", false);
    e.ctx.In().QueueKey("return", true);
    e.ctx.Step();
    EXPECT_FALSE(e.field.IsFocused());
    EXPECT_EQ(e.recorder.calls, Strings{"Say Bella"});
}

TEST(UiInputField, ATapElsewhereEndsTheEdit) {
    NameEntry e;
    e.ctx.Click({10, 10});
    e.ctx.Ui().QueueText("Rex");
    e.ctx.Step();
    // The field ends at (300, 50), so this tap hits nothing and only takes the focus away.
    e.ctx.Click({900, 600});
    EXPECT_FALSE(e.field.IsFocused());
    EXPECT_EQ(e.recorder.calls, Strings{"Say Rex"});
}

TEST(UiInputField, TypedTextIsCleanedAndLimitedAndWhatWasStoredStays) {
    NameEntry e;
    e.field.CharacterLimit = 5;
    e.field.Focus();
    EXPECT_TRUE(e.field.Type("Lu"));
    // Type returns false because something was left out, yet it keeps what fits. After "Lu" come
    // n, a and é, which reach the limit of 5, so xyz is cut. The control character and the stray
    // byte are dropped and do not count towards the limit.
    EXPECT_FALSE(e.field.Type("\x01"
                              "n\xff"
                              "a\xc3\xa9xyz"));
    EXPECT_EQ(e.field.GetText(), "Luna\xc3\xa9");
    EXPECT_TRUE(e.ctx.Logs().Contains(LogLevel::Warning,
                                      "InputField \"MultiplayerNameInput\": left out 1 control character, "
                                      "1 invalid UTF-8 byte from typed text"));
    EXPECT_TRUE(e.ctx.Logs().Contains("cut at the limit of 5 characters"));
    // One Backspace removes the whole é, both of its bytes, so the stored text stays valid UTF-8.
    e.field.Backspace();
    EXPECT_EQ(e.field.GetText(), "Luna");
}

TEST(UiInputField, ContentTypesRefuseWhatTheyDoNotAccept) {
    struct Case {
        InputContentType type;
        const char* typed;
        const char* kept;
        const char* shown;
    };
    // Filtering goes character by character and depends on what is already kept. In "-12-3.4x" the
    // leading minus passes but the second one, the point and the x do not, leaving -1234. The
    // decimal type takes one point only. A password is stored as typed and shown as one star per
    // character, so é gives a single star and the total is 6.
    const Case cases[] = {
        {InputContentType::Standard, "a-1.5 b", "a-1.5 b", "a-1.5 b"},
        {InputContentType::IntegerNumber, "-12-3.4x", "-1234", "-1234"},
        {InputContentType::DecimalNumber, "-1.2.3", "-1.23", "-1.23"},
        {InputContentType::Alphanumeric, "R2-D2 \xc3\xa9!", "R2D2", "R2D2"},
        {InputContentType::Password,
         "s\xc3\xa9"
         "cret",
         "s\xc3\xa9"
         "cret",
         "******"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NameEntry e;
        // The type has to be set before typing, as the filter works on the way in.
        e.field.ContentType = c.type;
        e.field.Type(c.typed);
        EXPECT_EQ(e.field.GetText(), c.kept);
        EXPECT_EQ(e.shown.GetText(), c.shown);
    }
}

TEST(UiInputField, SceneDataOverTheLimitFailsValidation) {
    NameEntry e;
    e.field.CharacterLimit = 3;
    e.field.SetText("Bo");
    EXPECT_TRUE(e.field.Validate().Ok());
    // Lowering the limit does not cut the stored "Bo". Validate reports it instead, and it also
    // refuses a negative limit.
    e.field.CharacterLimit = 1;
    EXPECT_NE(e.field.Validate().Error().find("over the CharacterLimit of 1"), std::string::npos);
    e.field.CharacterLimit = -1;
    EXPECT_FALSE(e.field.Validate().Ok());
}

TEST(UiInputField, ANonInteractableFieldTakesNoTyping) {
    NameEntry e;
    e.field.SetInteractable(false);
    e.ctx.Click({10, 10});
    EXPECT_FALSE(e.field.IsFocused());
    EXPECT_FALSE(e.field.Type("x"));
    EXPECT_EQ(e.field.GetText(), "");
}

}  // namespace
}  // namespace bw::test
