/*
 * Turns the program's arguments into a RunnerOptions or a one-line error. Parse builds a fresh
 * Parser, whose constructor binds each option to a field of `o`, or to a holding field beside it
 * for --frames, --seconds and --size. CLI11 then fills those fields, running an option's
 * validators on the raw text before converting it. CheckCombinations goes last: it moves the held
 * values into `o` and refuses what a check on a single option cannot see. Errors that CLI11 throws
 * pass through Reworded on their way out. Help builds the same Parser, so its text follows the
 * options that are really accepted.
 */
#include "RunnerOptions.h"

#include "platform/room/RoomService.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace bw {

namespace {

constexpr const char* cDescription =
    "Brindlewick: a pet's day out. Opens the game's window, or with --headless plays a scene at a fixed 60 Hz "
    "with no graphics or sound and prints a JSON report of what happened.";

// Every option of the command line, bound to `o`. Options added later go here, beside their field in
// RunnerOptions; combinations that are refused go in CheckCombinations below.
struct Parser {
    // The options registered in the constructor keep references to the fields below, so the Parser
    // has to stay where it was built while `app` parses.
    CLI::App app{cDescription, "brindlewick"};
    RunnerOptions o;
    // For frames and seconds, -1 means "not given". The validators refuse negative numbers, so the
    // command line cannot produce it, while 0 still counts as given.
    long long frames = -1;
    double seconds = -1;
    // Kept as text because it holds two numbers; CheckCombinations splits it into width and
    // height.
    std::string size;

    Parser() {
        app.set_help_flag("-h,--help", "Print this description of every option and exit");
        app.get_formatter()->column_width(28);
        app.add_flag("--headless", o.headless,
                     "Run without a window: play the scene with no graphics or sound and print a JSON report "
                     "(also what happens when there is no display)");
        app.add_option("--scene", o.scene,
                       "The scene to play (a name under content/scenes/); default: Game when the content has it, "
                       "else EngineDemo")
            ->type_name("NAME")
            ->check(NonEmpty("a scene name"));
        // The limit of 100000000 fits an int, which the cast in CheckCombinations relies on. The
        // limit on --seconds does the same: 1e6 seconds are 60000000 frames.
        app.add_option("--frames", frames, "Stop after N frames of 1/60 s (default 600, or a scene script's length)")
            ->type_name("N")
            ->check(WholeNumber("a whole number of frames", 100000000));
        app.add_option("--seconds", seconds, "Stop after S seconds of game time (rounded up to whole frames)")
            ->type_name("S")
            ->check(Number("a number of game seconds", 0, 1e6));
        app.add_option("--input", o.inputFile,
                       "Play this input script (one action per line; see app/README.md); default: the scene's own "
                       "content/scripts/<scene>.input when there is one")
            ->type_name("FILE")
            ->check(NonEmpty("a file"));
        app.add_flag("--no-input", o.noInput, "Play no input script, not even the scene's own");
        // The limit is the field's whole range, so a larger seed such as 18446744073709551616 is
        // refused by from_chars reporting overflow, not by the comparison with the limit.
        app.add_option("--seed", o.seed, "Seed of the game's random numbers (default 1)")
            ->type_name("N")
            ->check(WholeNumber("a whole number", UINT64_MAX));
        app.add_option("--report", o.report, "Where the JSON report goes: a file, or - for standard output (default)")
            ->type_name("FILE|-")
            ->check(NonEmpty("a file or -"));
        app.add_option("--data-dir", o.dataDir,
                       "The folder saved progress lives in (also BW_DATA_DIR). Without either, a headless run uses "
                       "a fresh throwaway folder and the window uses the player's own save in "
                       "$XDG_DATA_HOME/brindlewick or ~/.local/share/brindlewick")
            ->type_name("DIR")
            ->check(NonEmpty("a folder"));
        // One name per --watch: a vector option would otherwise also take the plain arguments that
        // follow it. take_all keeps the names of repeated options instead of treating the repeat
        // as an error. --hide-log is set up the same way.
        app.add_option("--watch", o.watch,
                       "Record this object's world position and active flags every frame in the report's watch "
                       "field (repeatable)")
            ->type_name("NAME")
            ->allow_extra_args(false)
            ->expected(1)
            ->take_all()
            ->check(NonEmpty("an object name"));
        app.add_option("--hide-log", o.hideLog,
                       "Leave out log lines that start with TEXT, from standard error and the report (repeatable; "
                       "for lines logged every frame, such as \"w/h : \")")
            ->type_name("TEXT")
            ->allow_extra_args(false)
            ->expected(1)
            ->take_all()
            ->check(NonEmpty("the start of a log line"));
        app.add_option("--room-server", o.roomServer,
                       "The room server multiplayer scenes use (also BW_ROOM_SERVER); default: one started in "
                       "this process on the loopback address")
            ->type_name("HOST:PORT")
            ->check(NonEmpty("HOST:PORT"));
        app.add_option("--clients", o.clients,
                       "Headless: run N clients of the scene in processes of their own on one room server this "
                       "process starts, and report each one's view of the room and whether they agree (2 to 64)")
            ->type_name("N")
            ->check(ClientCount());
        // Set by a --clients run for its clients, not by hand.
        app.add_option("--room-expect", o.roomExpect, "(for the clients of a --clients run) players to wait for")
            ->type_name("N")
            ->check(ClientCount())
            ->group("");
        // The empty group name leaves this option and --room-expect out of the --help text; both
        // still parse.
        app.add_option("--room-barrier", o.roomBarrier,
                       "(for the clients of a --clients run) the folder where the clients meet")
            ->type_name("DIR")
            ->check(NonEmpty("a folder"))
            ->group("");
        // WholeNumber has no lower limit, so 0 passes it and Range is what refuses it. In the
        // field, 0 stands for "not given". --result-seconds uses the same pair.
        app.add_option("--round-seconds", o.roundSeconds,
                       "Multiplayer scenes: seconds of a round (default 180), for short matches in headless runs")
            ->type_name("S")
            ->check(WholeNumber("a whole number of seconds from 1 to 3600", 3600))
            ->check(CLI::Range(1, 3600));
        app.add_option("--result-seconds", o.resultSeconds,
                       "Multiplayer scenes: seconds of the result screen between rounds (default 20)")
            ->type_name("S")
            ->check(WholeNumber("a whole number of seconds from 1 to 3600", 3600))
            ->check(CLI::Range(1, 3600));
        app.add_option("--size", size, "The window's size in pixels, 64 to 16384 each way (default 1280x720)")
            ->type_name("WxH");
        app.add_option("--screenshot", o.screenshot,
                       "Window runs: save a PNG picture of the last frame (after --frames frames) and quit")
            ->type_name("FILE")
            ->check(NonEmpty("a file"));
        app.add_option("--write-scene", o.writeScene,
                       "Load the scene (nothing runs) and write it to FILE in the scene file layout, then quit")
            ->type_name("FILE")
            ->check(NonEmpty("a file"));
    }

    // A CLI11 validator returns an empty string to accept the value and the error text to refuse
    // it. `what` is captured by value because the validator runs long after this call has
    // returned.
    static CLI::Validator NonEmpty(std::string what) {
        return CLI::Validator(
            [what](std::string& v) { return v.empty() ? "needs " + what + ", got nothing" : std::string(); }, "",
            "non-empty");
    }
    static CLI::Validator WholeNumber(std::string what, unsigned long long highest) {
        return CLI::Validator(
            [=](std::string& v) {
                // Unsigned, so from_chars refuses a minus sign rather than reading a negative
                // number.
                unsigned long long n = 0;
                auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                // from_chars stops at the first character it cannot use and still reports success,
                // so the end has to be checked too: "12x" gives 12 with p on the x. Empty text
                // fails through ec.
                if (ec != std::errc() || p != v.data() + v.size() || n > highest) {
                    return "expected " + what + ", got \"" + v + "\"";
                }
                return std::string();
            },
            "", "whole number");
    }
    static CLI::Validator ClientCount() {
        return CLI::Validator(
            [](std::string& v) {
                // Signed, unlike WholeNumber: "-3" parses and is then refused by the lower limit,
                // as 0 is.
                int n = 0;
                auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                if (ec != std::errc() || p != v.data() + v.size() || n < 1 || n > 64) {
                    return "expected a number of clients from 1 to 64, got \"" + v + "\"";
                }
                return std::string();
            },
            "", "client count");
    }
    static CLI::Validator Number(std::string what, double lowest, double highest) {
        return CLI::Validator(
            [=](std::string& v) {
                double s = 0;
                auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
                // from_chars also reads "inf" and "nan". A NaN compares false with both limits and
                // would slip through without isfinite.
                if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(s) || s < lowest || s > highest) {
                    return "expected " + what + ", got \"" + v + "\"";
                }
                return std::string();
            },
            "", "number");
    }

    // Options that cannot go together, and values read in two parts. Empty when all is well.
    std::string CheckCombinations() {
        // This works only after CLI11 has filled the fields. The first failed test returns at once
        // and may leave `o` half converted; Parse then returns the error and not `o`.
        if (frames >= 0 && seconds >= 0) return "give --frames or --seconds, not both";
        if (frames >= 0) o.frames = static_cast<int>(frames);
        // Rounds up to whole frames: 0.01 s is 0.6 of a frame and runs 1. The 1e-9 absorbs
        // floating-point error: 4.15 * 60 comes out as 249.00000000000003, which would become 250
        // frames instead of 249.
        if (seconds >= 0) o.frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-9));
        o.framesGiven = frames >= 0 || seconds >= 0;
        if (o.noInput && !o.inputFile.empty()) return "give --input or --no-input, not both";
        if (!size.empty()) {
            const size_t x = size.find('x');
            int w = 0, h = 0;
            bool ok = x != std::string::npos;
            // Without an 'x' the position is npos and must not be used as an offset, hence the
            // guard.
            if (ok) {
                auto [pw, ew] = std::from_chars(size.data(), size.data() + x, w);
                auto [ph, eh] = std::from_chars(size.data() + x + 1, size.data() + size.size(), h);
                // Each number has to fill its part exactly: the first must end at the 'x', the
                // second at the end of the text. "1280x720" passes; "1280x720x2" fails because the
                // second number stops at the next 'x'.
                ok = ew == std::errc() && pw == size.data() + x && eh == std::errc() && ph == size.data() + size.size();
            }
            if (!ok || w < 64 || h < 64 || w > 16384 || h > 16384) {
                return "--size: expected WIDTHxHEIGHT in pixels (64 to 16384 each), got \"" + size + "\"";
            }
            o.width = w;
            o.height = h;
        }
        if (!o.screenshot.empty() && o.headless) return "--screenshot needs the window; leave out --headless";
        if (o.clients > 1 && !o.headless) return "--clients runs headless; add --headless";
        if (o.clients > 1 && !o.roomServer.empty())
            return "--clients runs its own room server; leave out --room-server";
        if (!o.roomServer.empty()) {
            std::string host;
            uint16_t port = 0;
            // Parsed only to refuse a bad address before anything runs. The host and port are
            // dropped, and `o` keeps the text as given.
            if (Status address = RoomService::ParseAddress(o.roomServer, host, port); !address) {
                return "--room-server: " + address.Error();
            }
        }
        return {};
    }
};

// CLI11's own wording, made to name the argument the way the rest of the game's messages do.
std::string Reworded(const CLI::Error& e) {
    // The tests below match CLI11's English messages word for word. If the library words one
    // differently, its test no longer matches and the text is passed on unchanged.
    std::string text = e.what();
    if (const std::string unknown = "The following argument was not expected: "; text.rfind(unknown, 0) == 0) {
        return "unknown argument \"" + text.substr(unknown.size()) + "\"";
    }
    // Several arguments arrive as one run of text, so they are not put in quotes as a single one
    // is.
    if (const std::string unknown = "The following arguments were not expected: "; text.rfind(unknown, 0) == 0) {
        return "unknown arguments " + text.substr(unknown.size());
    }
    // Keeps what stands before the match, which is the option's name: "--seed: 1 required N
    // missing" becomes "--seed needs a value".
    if (const size_t required = text.find(": 1 required "); required != std::string::npos) {
        return text.substr(0, required) + " needs a value";
    }
    if (const size_t at = text.find(": At Most 1 required but received"); at != std::string::npos) {
        return text.substr(0, at) + " was given more than once";
    }
    if (const size_t at = text.find(": Value ");
        at != std::string::npos && text.find("could not be converted") != std::string::npos) {
        // ": Value" is 7 characters long, so the copied rest begins with the space before the
        // offending value.
        return text.substr(0, at) + ": bad value" + text.substr(at + 7);
    }
    // The validators' own messages end up here, with the option's name already put in front by
    // CLI11.
    return text;
}

}  // namespace

Result<RunnerOptions> RunnerOptions::Parse(const std::vector<std::string>& args) {
    Parser parser;
    // CLI11 reads the arguments from the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        parser.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a CLI::Error, so its handler has to come first or --help would be
        // reported as a failure. The fresh object drops whatever else was parsed beside --help.
        RunnerOptions help;
        help.help = true;
        return help;
    } catch (const CLI::Error& e) {
        return Result<RunnerOptions>::Failure(Reworded(e));
    }
    if (std::string error = parser.CheckCombinations(); !error.empty()) {
        return Result<RunnerOptions>::Failure(error);
    }
    return parser.o;
}

std::string RunnerOptions::Help() {
    // Nothing is parsed here; the Parser is built only for the options its constructor registers.
    Parser parser;
    return parser.app.help();
}

const char* RunnerOptions::Usage() {
    // Written by hand and not derived from the Parser, so a new option shows up here only when it
    // is added to this text as well.
    return "usage: brindlewick [--headless] [--scene NAME] [--frames N | --seconds S] [--input FILE | --no-input]\n"
           "                   [--seed N] [--report FILE|-] [--data-dir DIR] [--watch NAME]... [--size WxH]\n"
           "                   [--screenshot FILE] [--room-server HOST:PORT] [--clients N] [--write-scene FILE]\n"
           "                   (--help describes every option)\n";
}

}  // namespace bw
