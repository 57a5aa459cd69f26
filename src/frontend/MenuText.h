#pragma once

#include <string>
#include <string_view>

namespace bw {

// Text helpers of the menu's labels.
// Fills "{0}" and "{1}" (every occurrence) of a title format.
std::string FormatTitle(std::string_view format, std::string_view first, std::string_view second);
// The menu's text for a named term in the player's language (see Localisation); an unknown term reads as itself.
std::string LocalizedTerm(std::string_view term);

}  // namespace bw
