/*
 * Keeps the screen size in two file-level integers that start at the defaults; both setting and
 * resetting pass through the same clamp.
 */
#include "platform/graphics/Screen.h"

#include <algorithm>

namespace bw {

namespace {
int gWidth = Screen::cDefaultWidth;
int gHeight = Screen::cDefaultHeight;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

void Screen::Reset() { SetSize(cDefaultWidth, cDefaultHeight); }

}  // namespace bw
