/*
 * Walks a JSON text byte by byte and stops at the first place that breaks the grammar, with a
 * message saying what was expected. FindError runs one Scanner over one text: Walk drives the
 * grammar, and the smaller methods consume a token each by moving the shared cursor mPos. A
 * failing method stores the error through Fail and its false is passed straight up; Literal and
 * Hex4 only report that nothing matched. PositionOf turns an offset into line and column, and
 * OneLine prepares text for a one-line message.
 */
#include "platform/scene/JsonSyntax.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace bw {

namespace {

class Scanner {
  public:
    Scanner(std::string_view text, size_t maxDepth) : mText(text), mMaxDepth(maxDepth) {}

    std::optional<JsonSyntax::Error> Run() {
        Walk();
        return mError;
    }

  private:
    // Returns false at the first error (kept in mError).
    bool Walk() {
        SkipSpace();
        if (mPos >= mText.size()) return Fail("the file is empty, expected a JSON value");
        // An explicit stack of open containers keeps deep nesting off the call stack.
        std::vector<char> open;
        // The loop has two states. While this is set a value must come next; otherwise one has
        // just ended, and a comma, the matching close or the end of the text must follow. In
        // [1,{}] the '[' keeps it set, 1 clears it, ',' sets it, "{}" opens and closes in one go
        // and clears it, and ']' pops the last container.
        bool expectValue = true;
        while (true) {
            if (expectValue) {
                SkipSpace();
                if (mPos >= mText.size()) return Fail("unexpected end of file, expected a value");
                const char c = mText[mPos];
                if (c == '{' || c == '[') {
                    // Tested before the push, so a limit of 2 accepts [[1]] and refuses a third
                    // '['.
                    if (open.size() >= mMaxDepth) return Fail("nested deeper than the parser allows");
                    open.push_back(c);
                    ++mPos;
                    SkipSpace();
                    // An empty container has to be closed here, because a closing bracket is not a
                    // value. After a comma there is no such exception, so [1,] fails in Scalar.
                    if (mPos < mText.size() && mText[mPos] == (c == '{' ? '}' : ']')) {
                        ++mPos;
                        open.pop_back();
                        expectValue = false;
                    } else if (c == '{' && !Key()) {
                        return false;
                    }
                    continue;
                }
                if (!Scalar()) return false;
                expectValue = false;
            }
            SkipSpace();
            if (open.empty()) {
                // One top-level value makes a document, so "1 2" fails at the 2.
                if (mPos < mText.size()) return Fail("unexpected text after the end of the document");
                return true;
            }
            const char close = open.back() == '{' ? '}' : ']';
            if (mPos >= mText.size()) {
                return Fail(close == '}' ? "unexpected end of file, expected ',' or '}'"
                                         : "unexpected end of file, expected ',' or ']'");
            }
            const char c = mText[mPos];
            if (c == ',') {
                ++mPos;
                // A member needs its key before the next value, so the trailing comma in {"a":1,}
                // fails in Key.
                if (close == '}' && !Key()) return false;
                expectValue = true;
            } else if (c == close) {
                ++mPos;
                open.pop_back();
            } else {
                return Fail(close == '}' ? "expected ',' or '}' after an object member"
                                         : "expected ',' or ']' after an array element");
            }
        }
    }

    // Reports the cursor as it stands; a method that has already moved past the culprit uses
    // FailAt to go back to it.
    bool Fail(std::string message) {
        mError = JsonSyntax::Error{mPos, std::move(message)};
        return false;
    }
    bool FailAt(size_t at, std::string message) {
        mPos = at;
        return Fail(std::move(message));
    }

    void SkipSpace() {
        while (mPos < mText.size()) {
            const char c = mText[mPos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++mPos;
        }
    }

    bool Key() {
        SkipSpace();
        if (mPos >= mText.size() || mText[mPos] != '"') {
            return Fail("expected a string key");
        }
        if (!String()) return false;
        SkipSpace();
        if (mPos >= mText.size() || mText[mPos] != ':') {
            return Fail("expected ':' after an object key");
        }
        ++mPos;
        return true;
    }

    bool Scalar() {
        const char c = mText[mPos];
        if (c == '"') return String();
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        if (Literal("true") || Literal("false") || Literal("null")) return true;
        return Fail("expected a value");
    }

    bool Literal(std::string_view word) {
        // substr stops at the end of the text, so a word cut short simply does not match. What
        // follows the word is not looked at here: "truex" passes as true, and Walk then refuses
        // the x.
        if (mText.substr(mPos, word.size()) != word) return false;
        mPos += word.size();
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Number() {
        const size_t start = mPos;
        if (mText[mPos] == '-') ++mPos;
        if (mPos >= mText.size() || !IsDigit(mText[mPos])) return Fail("expected a digit");
        // A leading zero stands alone: for 012 the number ends after the 0 and Walk reports the 1.
        if (mText[mPos] == '0') {
            ++mPos;
        } else {
            while (mPos < mText.size() && IsDigit(mText[mPos])) ++mPos;
        }
        if (mPos < mText.size() && mText[mPos] == '.') {
            ++mPos;
            if (mPos >= mText.size() || !IsDigit(mText[mPos])) return Fail("expected a digit after '.'");
            while (mPos < mText.size() && IsDigit(mText[mPos])) ++mPos;
        }
        if (mPos < mText.size() && (mText[mPos] == 'e' || mText[mPos] == 'E')) {
            ++mPos;
            if (mPos < mText.size() && (mText[mPos] == '+' || mText[mPos] == '-')) ++mPos;
            if (mPos >= mText.size() || !IsDigit(mText[mPos])) return Fail("expected a digit in the exponent");
            while (mPos < mText.size() && IsDigit(mText[mPos])) ++mPos;
        }
        // strtod needs terminated text, hence the copy. 1e400 becomes infinity and is refused,
        // while 1e-400 underflows to a finite value and passes.
        const std::string token(mText.substr(start, mPos - start));
        if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
            return FailAt(start, "number out of range");
        }
        return true;
    }

    // Returns the value of four hex digits, or -1, and moves the cursor only on success. 00e9
    // gives 14 * 16 + 9 = 233.
    int Hex4() {
        if (mPos + 4 > mText.size()) return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = mText[mPos + i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return -1;
            value = value * 16 + digit;
        }
        mPos += 4;
        return value;
    }

    bool Escape() {
        // mPos is just past the backslash.
        if (mPos >= mText.size()) return Fail("unexpected end of file in a string");
        const char c = mText[mPos];
        if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't') {
            ++mPos;
            return true;
        }
        if (c != 'u') return Fail("unknown escape in a string");
        // The offset of the backslash, so an error points at the start of the escape and not into
        // its digits.
        const size_t at = mPos - 1;
        ++mPos;
        const int unit = Hex4();
        if (unit < 0) return FailAt(at, "expected four hex digits after \\u");
        if (unit >= 0xDC00 && unit <= 0xDFFF) return FailAt(at, "a lone low surrogate in a string");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (mText.substr(mPos, 2) != "\\u") return FailAt(at, "a high surrogate without its pair");
            mPos += 2;
            const int low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) return FailAt(at, "a high surrogate without its pair");
        }
        return true;
    }

    // Checks one multi-byte character and steps over it. The lead byte fixes the length, and "min"
    // is the smallest code point that needs this length: C3 A9 gives (3 << 6) | 0x29 = 0xE9 and
    // passes, E0 80 80 gives 0, below 0x800, and is refused as overlong. The cursor moves only at
    // the end, so an error points at the lead byte.
    bool Utf8() {
        const auto lead = static_cast<unsigned char>(mText[mPos]);
        int extra;
        unsigned min;
        unsigned code;
        if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1, min = 0x80, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2, min = 0x800, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3, min = 0x10000, code = lead & 0x07;
        else
            return Fail("invalid UTF-8");
        for (int i = 1; i <= extra; ++i) {
            if (mPos + i >= mText.size()) return Fail("invalid UTF-8");
            const auto next = static_cast<unsigned char>(mText[mPos + i]);
            if ((next & 0xC0) != 0x80) return Fail("invalid UTF-8");
            code = (code << 6) | (next & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Fail("invalid UTF-8");
        mPos += extra + 1;
        return true;
    }

    // Expects the cursor on the opening quote. A string that runs to the end of the text is
    // reported at that quote, but a raw line break inside it is met first and reported as a
    // control character.
    bool String() {
        const size_t start = mPos;
        ++mPos;
        while (mPos < mText.size()) {
            const auto c = static_cast<unsigned char>(mText[mPos]);
            if (c == '"') {
                ++mPos;
                return true;
            }
            if (c == '\\') {
                ++mPos;
                if (!Escape()) return false;
            } else if (c < 0x20) {
                return Fail("a control character in a string must be escaped");
            } else if (c >= 0x80) {
                if (!Utf8()) return false;
            } else {
                ++mPos;
            }
        }
        return FailAt(start, "a string is not closed");
    }

    std::string_view mText;
    size_t mMaxDepth;
    size_t mPos = 0;
    std::optional<JsonSyntax::Error> mError;
};

}  // namespace

std::optional<JsonSyntax::Error> JsonSyntax::FindError(std::string_view text, size_t maxDepth) {
    return Scanner(text, maxDepth).Run();
}

std::string JsonSyntax::OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed; without the cast bytes from 0x80 up could be negative and
        // count as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            static const char cHex[] = "0123456789abcdef";
            out += "\\u00";
            out += cHex[c >> 4];
            out += cHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

JsonSyntax::Position JsonSyntax::PositionOf(std::string_view text, size_t offset) {
    Position p;
    const size_t end = offset < text.size() ? offset : text.size();
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            lineStart = i + 1;
        }
    }
    p.column = static_cast<int>(end - lineStart) + 1;
    return p;
}

}  // namespace bw
