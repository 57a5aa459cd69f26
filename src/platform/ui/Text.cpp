/*
 * Works out the string a label shows. VisibleText prefers the shown text set by an effect, then
 * the plain text, and with RichText on it scans the text and skips each tag that TagAt recognises.
 */
#include "platform/ui/Text.h"

#include <array>

namespace bw {

const EnumInfo& DescribeEnum(TextAlignment) {
    // The numbers repeat the enumerators' values in Text.h, so reordering that enum means changing
    // this table too.
    static const EnumInfo info{"TextAlignment",
                               {{"UpperLeft", 0},
                                {"UpperCenter", 1},
                                {"UpperRight", 2},
                                {"MiddleLeft", 3},
                                {"MiddleCenter", 4},
                                {"MiddleRight", 5},
                                {"LowerLeft", 6},
                                {"LowerCenter", 7},
                                {"LowerRight", 8}}};
    return info;
}

namespace {
// Whether text[at..] opens with a markup tag; sets `length` to the tag's length.
bool TagAt(const std::string& text, size_t at, size_t& length) {
    static const std::array<const char*, 4> names = {"b", "i", "color", "size"};
    if (text[at] != '<') return false;
    const size_t close = text.find('>', at);
    if (close == std::string::npos) return false;
    std::string inner = text.substr(at + 1, close - at - 1);
    // Lets closing tags match the same names: "</b>" is looked up as "b" and has length 4.
    if (!inner.empty() && inner[0] == '/') inner.erase(0, 1);
    const size_t equals = inner.find('=');
    // "color=red" gives "color"; with no '=' the whole inner text is the name. The match is exact,
    // so "<B>" stays visible.
    const std::string name = inner.substr(0, equals);
    for (const char* n : names) {
        if (name == n) {
            length = close - at + 1;
            return true;
        }
    }
    return false;
}
}  // namespace

std::string Text::VisibleText() const {
    // Returned as it is: tags in a shown text are not removed, even with RichText on.
    if (mShown) return *mShown;
    if (!RichText) return mText;
    std::string out;
    out.reserve(mText.size());
    for (size_t i = 0; i < mText.size();) {
        size_t length = 0;
        if (TagAt(mText, i, length)) {
            i += length;
        } else {
            // Copying single bytes keeps UTF-8 whole, as '<' never occurs inside a multi-byte
            // character.
            out += mText[i++];
        }
    }
    return out;
}

void Text::Describe(ClassInfo<Text>& c) {
    c.Base<Graphic>();
    c.Field("Text", &Text::mText);
    c.Field("FontPath", &Text::FontPath);
    c.Field("FontSize", &Text::FontSize);
    c.Field("Alignment", &Text::Alignment);
    c.Field("RichText", &Text::RichText);
    c.Operation("SetText", &Text::SetText);
}

}  // namespace bw
