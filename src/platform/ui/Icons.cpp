/*
 * Looks icons up by name in one constant table, with a linear, case-sensitive search. The three
 * methods read the same rows, so a new row is at once known, resolvable and listed.
 */
#include "platform/ui/Icons.h"

#include <array>
#include <utility>

namespace bw {

namespace {

// Codepoints in the icon font's private-use area; 0 marks an icon drawn as a shape.
constexpr std::array<std::pair<std::string_view, uint32_t>, 33> cIcons = {{
    {"coin", 0},          {"star", 0xF005},      {"paw", 0xF1B0},      {"diamond", 0xF219}, {"home", 0xF015},
    {"sound-on", 0xF028}, {"sound-off", 0xF026}, {"trophy", 0xF091},   {"pause", 0xF04C},   {"play", 0xF04B},
    {"check", 0xF00C},    {"close", 0xF00D},     {"settings", 0xF013}, {"clock", 0xF017},   {"heart", 0xF004},
    {"gift", 0xF06B},     {"shop", 0xF07A},      {"map", 0xF041},      {"jump", 0xF062},    {"hand", 0xF256},
    {"bolt", 0xF0E7},     {"camera", 0xF030},    {"friends", 0xF0C0},  {"list", 0xF03A},    {"flag", 0xF024},
    {"back", 0xF053},     {"next", 0xF054},      {"lock", 0xF023},     {"unlock", 0xF09C},  {"info", 0xF129},
    {"fist", 0xF255},     {"eye", 0xF06E},       {"film", 0xF008},
}};

}  // namespace

// Tests the name alone and not the codepoint, so "coin", whose codepoint is 0, is still known. The
// array's stated size must match its rows: a spare slot would hold an empty name and make an empty
// query succeed.
bool Icons::Known(std::string_view name) {
    for (const auto& [n, cp] : cIcons) {
        if (n == name) return true;
    }
    return false;
}

uint32_t Icons::Codepoint(std::string_view name) {
    for (const auto& [n, cp] : cIcons) {
        if (n == name) return cp;
    }
    return 0;
}

std::string Icons::NameList() {
    std::string list;
    // The first name gets no separator, giving "coin, star, paw" and so on in table order.
    for (const auto& [n, cp] : cIcons) list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
}

}  // namespace bw
