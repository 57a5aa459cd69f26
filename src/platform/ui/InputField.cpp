/*
 * Keeps the text a player edits and mirrors it into a Text and a placeholder. SetText and Type
 * both go through Add, which filters the input, stores the result and logs what was left out; Show
 * then copies mText to the visible components and must run after a change to it. Focus and EndEdit
 * keep mFocused in step with the UISystem's focused field, and ending an edit fires OnEndEdit with
 * the final text.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/UISystem.h"

namespace bw {

const EnumInfo& DescribeEnum(InputContentType) {
    static const EnumInfo info{"InputContentType",
                               {{"Standard", static_cast<int>(InputContentType::Standard)},
                                {"IntegerNumber", static_cast<int>(InputContentType::IntegerNumber)},
                                {"DecimalNumber", static_cast<int>(InputContentType::DecimalNumber)},
                                {"Alphanumeric", static_cast<int>(InputContentType::Alphanumeric)},
                                {"Password", static_cast<int>(InputContentType::Password)}}};
    return info;
}

// The kept text decides what position allows: in a number, '-' passes only while kept is empty,
// and in a decimal a '.' passes only if kept has none, so after "1.5" a second point is refused.
// Letters and digits are ASCII only for Alphanumeric.
bool InputField::Accepts(char32_t ch, std::string_view kept) const {
    const bool digit = ch >= '0' && ch <= '9';
    switch (ContentType) {
        case InputContentType::Standard:
        case InputContentType::Password: return true;
        case InputContentType::IntegerNumber: return digit || (ch == '-' && kept.empty());
        case InputContentType::DecimalNumber:
            return digit || (ch == '-' && kept.empty()) || (ch == '.' && kept.find('.') == std::string_view::npos);
        case InputContentType::Alphanumeric: return digit || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    }
    // Reached only if ContentType holds a value outside the enum.
    return true;
}

// Replaces mText with before plus the cleaned input, so an empty before means a full replacement
// and the current text means appending. Input is not refused as a whole: typing "2a" after "5" in
// an IntegerNumber field leaves "52", logs the dropped letter and returns false.
bool InputField::Add(std::string_view typed, std::string_view before, const char* what) {
    // Zero or a negative limit becomes 0, meaning no limit; this also keeps a negative number from
    // turning into a huge size_t.
    const size_t limit = CharacterLimit > 0 ? static_cast<size_t>(CharacterLimit) : 0;
    const TypedText clean = TypedText::Clean(typed, limit, before,
                                             [this](char32_t ch, std::string_view kept) { return Accepts(ch, kept); });
    mText = std::string(before) + clean.text;
    Show();
    std::string dropped;
    // Collects the non-zero counts into one list, so a single warning covers all kinds of dropped
    // input.
    const auto note = [&](size_t n, const char* kind) {
        if (n == 0) return;
        if (!dropped.empty()) dropped += ", ";
        dropped += std::to_string(n) + " " + kind;
    };
    note(clean.controlDropped, clean.controlDropped == 1 ? "control character" : "control characters");
    note(clean.invalidDropped, clean.invalidDropped == 1 ? "invalid UTF-8 byte" : "invalid UTF-8 bytes");
    note(clean.rejected, clean.rejected == 1 ? "character not allowed here" : "characters not allowed here");
    if (!dropped.empty()) Log::Warning("InputField \"" + Name() + "\": left out " + dropped + " from " + what);
    if (clean.cut) {
        Log::Info("InputField \"" + Name() + "\": " + what + " cut at the limit of " + std::to_string(CharacterLimit) +
                  " characters");
    }
    return dropped.empty() && !clean.cut;
}

// Unlike Type, this works on a field that is not interactable, so code can fill a disabled one.
void InputField::SetText(std::string_view text) { Add(text, {}, "the text set"); }

bool InputField::Type(std::string_view typed) {
    if (!IsInteractable()) return false;
    const std::string before = mText;
    return Add(typed, before, "typed text");
}

void InputField::Backspace() {
    if (!IsInteractable() || mText.empty()) return;
    TypedText::PopBack(mText);
    Show();
}

void InputField::Focus() {
    if (!IsInteractable() || mFocused) return;
    // Set before the UISystem is told, so a nested call to Focus returns at the check above.
    mFocused = true;
    if (Engine* engine = Engine::CurrentOrNull()) {
        if (UISystem* ui = engine->GetSubsystem<UISystem>()) ui->SetFocus(this);
    }
}

void InputField::EndEdit() {
    if (!mFocused) return;
    // Cleared before any outside call: if SetFocus or an OnEndEdit binding leads back here, the
    // nested call returns at once and the bindings do not run twice for one edit.
    mFocused = false;
    if (Engine* engine = Engine::CurrentOrNull()) {
        // Focus is released only if the UISystem still names this field; otherwise another field
        // that has already taken it would lose it.
        if (UISystem* ui = engine->GetSubsystem<UISystem>(); ui && ui->Focused() == this) ui->SetFocus(nullptr);
    }
    CallAll(OnEndEdit, CallArg{mText});
}

void InputField::Show() {
    if (Text* text = TextComponent.Get()) {
        // The mask has one asterisk per code point, not per byte, so its length matches the
        // characters entered. mText itself stays unmasked.
        text->SetText(ContentType == InputContentType::Password ? std::string(TypedText::CodePoints(mText), '*')
                                                                : mText);
    }
    if (Text* placeholder = PlaceholderComponent.Get()) {
        placeholder->SetText(Placeholder);
        // The placeholder is switched through its enabled state, so it shows only while the field
        // is empty.
        placeholder->SetEnabled(mText.empty());
    }
}

// The "Text" field is bound straight to mText and does not pass through Add, so a preset value
// needs this call to appear.
void InputField::OnCreate() { Show(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // EndEdit does not ask whether the field is interactable, so the edit can still be closed and
    // reported while the field is being disabled.
    if (mFocused) EndEdit();
}

Status InputField::Validate() const {
    if (CharacterLimit < 0) return Status::Failure("CharacterLimit must be 0 (no limit) or more");
    // Cleaning a copy with no limit and comparing it with mText finds forbidden content without
    // altering the field; length is checked separately below.
    const TypedText clean = TypedText::Clean(mText, 0);
    if (clean.text != mText) return Status::Failure("Text holds control characters or invalid UTF-8");
    if (CharacterLimit > 0 && TypedText::CodePoints(mText) > static_cast<size_t>(CharacterLimit)) {
        return Status::Failure("Text has " + std::to_string(TypedText::CodePoints(mText)) +
                               " characters, over the CharacterLimit of " + std::to_string(CharacterLimit));
    }
    return {};
}

void InputField::Describe(ClassInfo<InputField>& c) {
    c.Base<Selectable>();
    c.Field("Text", &InputField::mText);
    c.Field("Placeholder", &InputField::Placeholder);
    c.Field("CharacterLimit", &InputField::CharacterLimit);
    c.Field("ContentType", &InputField::ContentType);
    c.Field("OnEndEdit", &InputField::OnEndEdit);
    c.Field("TextComponent", &InputField::TextComponent);
    c.Field("PlaceholderComponent", &InputField::PlaceholderComponent);
    c.Operation("SetText", &InputField::SetText);
    c.Operation("Focus", &InputField::Focus);
    c.Operation("EndEdit", &InputField::EndEdit);
}

}  // namespace bw
