#pragma once

#include "platform/ui/Graphic.h"

#include <optional>
#include <string>

namespace bw {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
const EnumInfo& DescribeEnum(TextAlignment);

// A label. The font is a path under content/ that the renderer loads (missing fonts are its to report); sizes are
// in canvas units. With RichText off (the default) markup such as "<i>" is shown as typed.
class Text : public Graphic {
  public:
    std::string FontPath;
    int FontSize = 14;
    TextAlignment Alignment = TextAlignment::UpperLeft;
    bool RichText = false;

    const std::string& GetText() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }

    // What is shown: the text, or with RichText on the text without its markup tags (<b>, <i>, <color=...>,
    // <size=...> and their closing tags). A shown text set by an effect (a number counting up) stands in for it
    // on screen until cleared, while GetText() keeps the real one.
    std::string VisibleText() const;
    void SetShownText(std::optional<std::string> shown) { mShown = std::move(shown); }

    static void Describe(ClassInfo<Text>& c);

  private:
    std::string mText;
    std::optional<std::string> mShown;
};

}  // namespace bw
