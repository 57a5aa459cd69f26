/*
 * Sends each log line to stderr and to the live captures, after dropping those that start with a
 * hidden prefix. Write is the path the three level functions share. Captures join and leave a
 * common list as they are built and destroyed, and the echo switch affects stderr alone.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace bw {

namespace {
bool gEcho = true;

// Built on the first call, so it is ready even for code that logs during static initialization.
std::vector<std::string>& HiddenPrefixes() {
    static std::vector<std::string> prefixes;
    return prefixes;
}

// The value keeps its own type down to to_chars: 0.1f gives "0.1", but widened to double first it
// would print 0.10000000149011612.
template <class T> std::string ShortestNumber(T value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return "0";  // and -0
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (!HiddenPrefixes().empty() && Hidden(text)) return;
    if (gEcho) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    for (LogCapture* capture : Captures()) {
        capture->mLines.push_back({level, std::string(text)});
    }
}

void Log::SetEcho(bool echo) { gEcho = echo; }
bool Log::Echo() { return gEcho; }

void Log::Hide(std::string prefix) {
    if (!prefix.empty()) HiddenPrefixes().push_back(std::move(prefix));
}
void Log::ShowAll() { HiddenPrefixes().clear(); }
bool Log::Hidden(std::string_view text) {
    // substr clamps to the end of the text, so a line shorter than the prefix simply compares
    // unequal.
    return std::any_of(HiddenPrefixes().begin(), HiddenPrefixes().end(),
                       [&](const std::string& prefix) { return text.substr(0, prefix.size()) == prefix; });
}

std::string Log::Number(float value) { return ShortestNumber(value); }
std::string Log::Number(double value) { return ShortestNumber(value); }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = Captures();
    // Erased by address rather than popped, so captures need not end in reverse order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(mLines.begin(), mLines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(mLines.begin(), mLines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(mLines.begin(), mLines.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace bw
