#include "RunnerOptions.h"

#include "platform/room/RoomService.h"

#include <charconv>
#include <cmath>

namespace bw {

const char* RunnerOptions::Usage() {
    return "usage: brindlewick [--headless] [--scene NAME] [--frames N | --seconds S] [--input FILE | --no-input]\n"
           "                   [--seed N] [--report FILE|-] [--data-dir DIR] [--watch NAME]... [--size WxH]\n"
           "                   [--screenshot FILE] [--room-server HOST:PORT] [--clients N]\n";
}

Result<RunnerOptions> RunnerOptions::Parse(const std::vector<std::string>& args) {
    using R = Result<RunnerOptions>;
    RunnerOptions o;
    bool framesGiven = false, secondsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--scene" || arg == "--input" || arg == "--report" || arg == "--data-dir") {
            if (!value(v) || v.empty()) return R::Failure(arg + " needs a value");
            std::string* target = arg == "--scene" ? &o.scene : arg == "--input" ? &o.inputFile : &o.dataDir;
            if (arg == "--report") target = &o.report;
            *target = v;
        } else if (arg == "--no-input") {
            o.noInput = true;
        } else if (arg == "--watch") {
            if (!value(v) || v.empty()) return R::Failure("--watch needs an object name");
            o.watch.push_back(v);
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v)) return R::Failure("--frames needs a value");
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size() || n < 0 || n > 100000000) {
                return R::Failure("--frames: expected a whole number of frames, got \"" + v + "\"");
            }
            o.frames = static_cast<int>(n);
            framesGiven = true;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v)) return R::Failure("--seconds needs a value");
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(s) || s < 0 || s > 1e6) {
                return R::Failure("--seconds: expected a number of game seconds, got \"" + v + "\"");
            }
            o.frames = static_cast<int>(std::ceil(s * 60.0 - 1e-9));
            secondsGiven = true;
        } else if (arg == "--size") {
            if (!value(v)) return R::Failure("--size needs a value");
            const size_t x = v.find('x');
            int w = 0, h = 0;
            bool ok = x != std::string::npos;
            if (ok) {
                auto [pw, ew] = std::from_chars(v.data(), v.data() + x, w);
                auto [ph, eh] = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
                ok = ew == std::errc() && pw == v.data() + x && eh == std::errc() && ph == v.data() + v.size();
            }
            if (!ok || w < 64 || h < 64 || w > 16384 || h > 16384) {
                return R::Failure("--size: expected WIDTHxHEIGHT in pixels (64 to 16384 each), got \"" + v + "\"");
            }
            o.width = w;
            o.height = h;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return R::Failure("--screenshot needs a file");
            o.screenshot = v;
        } else if (arg == "--seed") {
            if (!value(v)) return R::Failure("--seed needs a value");
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            if (ec != std::errc() || p != v.data() + v.size()) {
                return R::Failure("--seed: expected a whole number, got \"" + v + "\"");
            }
        } else if (arg == "--room-server" || arg == "--room-barrier") {
            if (!value(v) || v.empty()) return R::Failure(arg + " needs a value");
            (arg == "--room-server" ? o.roomServer : o.roomBarrier) = v;
        } else if (arg == "--clients" || arg == "--room-expect") {
            int n = 0;
            if (!value(v)) return R::Failure(arg + " needs a value");
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size() || n < 1 || n > 64) {
                return R::Failure(arg + ": expected a number of clients from 1 to 64, got \"" + v + "\"");
            }
            (arg == "--clients" ? o.clients : o.roomExpect) = n;
        } else {
            return R::Failure("unknown argument \"" + arg + "\"");
        }
    }
    if (framesGiven && secondsGiven) return R::Failure("give --frames or --seconds, not both");
    if (o.noInput && !o.inputFile.empty()) return R::Failure("give --input or --no-input, not both");
    if (!o.screenshot.empty() && o.headless) return R::Failure("--screenshot needs the window; leave out --headless");
    if (o.clients > 1 && !o.headless) return R::Failure("--clients runs headless; add --headless");
    if (o.clients > 1 && !o.roomServer.empty()) {
        return R::Failure("--clients runs its own room server; leave out --room-server");
    }
    if (!o.roomServer.empty()) {
        std::string host;
        uint16_t port = 0;
        if (Status address = RoomService::ParseAddress(o.roomServer, host, port); !address) {
            return R::Failure("--room-server: " + address.Error());
        }
    }
    o.framesGiven = framesGiven || secondsGiven;
    return o;
}

}  // namespace bw
