#pragma once

#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Text;

// What an input field accepts. Password accepts anything and shows it as asterisks.
enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
const EnumInfo& DescribeEnum(InputContentType);

// A one-line text entry. A tap focuses it; while focused, typed text (UISystem::QueueText, or Type) is added
// and "backspace" removes the last character; "return", a tap elsewhere or EndEdit() ends the edit and calls the
// OnEndEdit bindings with the text (bindings whose own argument is none get it).
//
// Everything stored is clean: control characters and invalid UTF-8 are dropped, characters the content type
// refuses are left out, and at most CharacterLimit characters (code points; 0 for no limit) are kept. What was
// left out is logged with the field's object name; what was already stored stays.
//
// TextComponent (if set) shows the text (asterisks for Password); PlaceholderComponent (if set) shows Placeholder
// and is enabled exactly while the text is empty.
class InputField : public Selectable {
  public:
    std::string Placeholder;
    int CharacterLimit = 0;
    InputContentType ContentType = InputContentType::Standard;
    std::vector<CallBinding> OnEndEdit;
    Ref<Text> TextComponent;
    Ref<Text> PlaceholderComponent;

    const std::string& GetText() const { return mText; }
    // Replaces the text (cleaned like typed text).
    void SetText(std::string_view text);
    // Adds typed text at the end. Returns false when anything was left out.
    bool Type(std::string_view typed);
    void Backspace();

    bool IsFocused() const { return mFocused; }
    void Focus();
    void EndEdit();
    void Submit() override { Focus(); }

    void OnCreate() override;
    void OnDisable() override;
    Status Validate() const override;

    static void Describe(ClassInfo<InputField>& c);

  private:
    bool Accepts(char32_t character, std::string_view keptSoFar) const;
    bool Add(std::string_view typed, std::string_view before, const char* what);
    void Show();

    std::string mText;
    bool mFocused = false;
};

}  // namespace bw
