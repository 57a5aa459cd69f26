// roomd: the standalone room server. `roomd [--host ADDRESS] [--port PORT] [--directory HOST:PORT]
// [--public HOST:PORT] [--directory-ttl SECONDS]`; port 0 lets the system pick one, and the chosen address is
// printed on the first line so scripts and tests can read it back. With --directory, several roomd share their
// rooms out through a Redis server there.
#include "server/RedisDirectory.h"
#include "server/RoomServer.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
// A signal handler gets no context argument, so the server is reached through this pointer. main()
// sets it before it installs the handlers.
bw::room::RoomServer* gServer = nullptr;
// Stop() only sets an atomic flag, which Run() sees when its current pass ends; the shutdown
// itself happens in main().
void OnSignal(int) {
    if (gServer) gServer->Stop();
}

// The whole text must be the number: "80x" stops at the x and fails, as do "-1" and "70000". On
// failure `port` keeps its value.
bool ParsePort(const char* text, uint16_t& port) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 65535) return false;
    port = static_cast<uint16_t>(v);
    return true;
}

// Splits at the last colon, so "localhost:6379" gives "localhost" and 6379. Port 0 is refused,
// because nobody can connect to it, and so is "localhost:", whose empty port reads as 0. `host` is
// already overwritten when the port turns out bad.
bool ParseAddress(const std::string& text, std::string& host, uint16_t& port) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    return ParsePort(text.c_str() + colon + 1, port) && port != 0;
}

bool ParseSeconds(const char* text, double& seconds) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // Written as a negated range so that "nan" fails too: every comparison with it is false.
    if (!end || *end != '\0' || !(v >= 0.1 && v <= 3600)) return false;
    seconds = v;
    return true;
}
}  // namespace

// Exit codes: 0 after a normal stop or --help, 1 when the server cannot start, 2 for a bad
// argument.
int main(int argc, char** argv) {
    bw::room::RoomServerConfig config;
    std::string directory, publicAddress;
    double ttl = 5.0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that comes last without its value matches none of the branches that need one
        // and ends as an unknown argument.
        bool hasValue = i + 1 < argc;
        if (arg == "--host" && hasValue) {
            config.host = argv[++i];
        } else if (arg == "--port" && hasValue) {
            // The increment steps onto the value, so argv[i] in the message below is the text that
            // failed.
            if (!ParsePort(argv[++i], config.port)) {
                std::fprintf(stderr, "roomd: --port wants a number from 0 to 65535, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--directory" && hasValue) {
            directory = argv[++i];
        } else if (arg == "--public" && hasValue) {
            publicAddress = argv[++i];
        } else if (arg == "--directory-ttl" && hasValue) {
            if (!ParseSeconds(argv[++i], ttl)) {
                std::fprintf(stderr, "roomd: --directory-ttl wants seconds from 0.1 to 3600, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: roomd [--host ADDRESS] [--port PORT] [--directory HOST:PORT] [--public HOST:PORT]\n"
                        "             [--directory-ttl SECONDS]\n"
                        "  --directory      share rooms with other roomd through the Redis server at HOST:PORT\n"
                        "  --public         the address players reach this server at (default: --host and the port)\n"
                        "  --directory-ttl  how long a stopped server's rooms stay listed (default 5)\n");
            return 0;
        } else {
            std::fprintf(stderr, "roomd: unknown argument '%s' (try --help)\n", arg.c_str());
            return 2;
        }
    }
    bw::room::RoomServer server(config);
    std::string error;
    // Binding comes before the directory is set up, because the default public address needs the
    // real port, which with --port 0 is known only now.
    if (!server.Start(&error)) {
        std::fprintf(stderr, "roomd: %s\n", error.c_str());
        return 1;
    }
    // The server keeps only a raw pointer to the directory, so this owner has to live until Run()
    // has returned.
    std::unique_ptr<bw::room::RedisDirectory> rooms;
    if (!directory.empty()) {
        std::string redisHost;
        uint16_t redisPort = 0;
        if (!ParseAddress(directory, redisHost, redisPort)) {
            std::fprintf(stderr, "roomd: --directory wants HOST:PORT, not '%s'\n", directory.c_str());
            return 2;
        }
        if (publicAddress.empty()) publicAddress = config.host + ":" + std::to_string(server.Port());
        std::string publicHost;
        uint16_t publicPort = 0;
        // Checked even when it was built just above, since its port also goes into the names of
        // unnamed rooms.
        if (!ParseAddress(publicAddress, publicHost, publicPort)) {
            std::fprintf(stderr, "roomd: --public wants HOST:PORT, not '%s'\n", publicAddress.c_str());
            return 2;
        }
        // Refreshing every third of the ttl, at most a second apart, leaves room for a missed
        // refresh before entries expire. A ttl of 5 gives min(1, 1.67) = 1 s; a ttl of 1.5 gives
        // 0.5 s.
        rooms = std::make_unique<bw::room::RedisDirectory>(redisHost, redisPort, publicAddress, ttl);
        // Unnamed rooms carry the server's port, so two servers never make the same name.
        server.SetDirectory(rooms.get(), "room-" + std::to_string(publicPort) + "-", std::min(1.0, ttl / 3));
    }
    gServer = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("roomd listening on %s:%u\n", config.host.c_str(), static_cast<unsigned>(server.Port()));
    // Output to a pipe is buffered in blocks; without the flush a script waiting for the address
    // would see nothing until exit.
    std::fflush(stdout);
    server.Run();
    // Run() was on this thread and has returned, so the core's counters can be read here.
    const auto& s = server.Core().Stats();
    std::printf("roomd stopped: %llu received, %llu malformed, %llu forbidden, %llu over rate, %llu cut off\n",
                static_cast<unsigned long long>(s.received), static_cast<unsigned long long>(s.malformed),
                static_cast<unsigned long long>(s.forbidden), static_cast<unsigned long long>(s.rateDropped),
                static_cast<unsigned long long>(s.cutOff));
    return 0;
}
