#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

const char* LogLevelName(LogLevel level);

// The game's diagnostics: plain lines at three levels. Lines go to stderr (unless silenced) and to every
// active LogCapture, so tests and the headless runner's report can read them.
class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Stops echoing to stderr; captures still see every line. The runner and tests use it to keep output clean.
    static void SetEcho(bool echo);
    static bool Echo();

    // Lines whose text starts with `prefix` are dropped: neither echoed nor captured. For lines that come every
    // frame by design (a corner badge's view size), when a run does not want them. ShowAll() ends every Hide.
    static void Hide(std::string prefix);
    static void ShowAll();
    static bool Hidden(std::string_view text);

    // A number as log lines write it: the shortest text that reads back as the same value, with no trailing
    // zeros ("20", "2.5", "0.1", "-3", "inf", "nan").
    static std::string Number(float value);
    static std::string Number(double value);
};

// Collects every line logged while it lives. Captures nest; each sees all lines written during its lifetime.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return mLines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { mLines.clear(); }

  private:
    friend class Log;
    std::vector<LogLine> mLines;
};

}  // namespace bw
