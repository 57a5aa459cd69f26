#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bw {

// The icons an Image can show by name ("Icon": "paw"). Most are glyphs of the icon font the desktop renderer
// loads beside the text fonts; a few with no fitting glyph (the coin) are drawn as shapes. Codepoint() is 0 for
// a drawn icon and for an unknown name; Known() tells them apart.
class Icons {
  public:
    static bool Known(std::string_view name);
    static uint32_t Codepoint(std::string_view name);
    static std::string NameList();
};

}  // namespace bw
