#pragma once

#include <string_view>

namespace bw {

// Walks a line-based text file (input scripts, key bindings) a line at a time: a leading UTF-8 byte-order mark,
// which editors on some systems write, is skipped, and everything from a '#' to the end of its line is a comment.
//     for (TextLines lines(text); lines.Next();) Use(lines.Line(), lines.Number());
class TextLines {
  public:
    explicit TextLines(std::string_view text) : mText(text) {
        if (mText.substr(0, 3) == "\xEF\xBB\xBF") mText.remove_prefix(3);
    }

    // Moves to the next line; false after the last one.
    bool Next() {
        if (mPos > mText.size()) return false;
        size_t end = mText.find('\n', mPos);
        if (end == std::string_view::npos) end = mText.size();
        mLine = mText.substr(mPos, end - mPos);
        mPos = end + 1;
        ++mNumber;
        if (size_t hash = mLine.find('#'); hash != std::string_view::npos) mLine = mLine.substr(0, hash);
        return true;
    }

    // The current line without its comment and newline.
    std::string_view Line() const { return mLine; }
    // Its number, counting from 1.
    int Number() const { return mNumber; }

  private:
    std::string_view mText;
    std::string_view mLine;
    size_t mPos = 0;
    int mNumber = 0;
};

}  // namespace bw
