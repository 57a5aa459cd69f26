// roomd: the standalone room server. `roomd [--host ADDRESS] [--port PORT]`; port 0 lets the system pick one,
// and the chosen address is printed on the first line so scripts and tests can read it back.
#include "server/RoomServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
bw::room::RoomServer* gServer = nullptr;
void OnSignal(int) {
    if (gServer) gServer->Stop();
}

bool ParsePort(const char* text, uint16_t& port) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 65535) return false;
    port = static_cast<uint16_t>(v);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    bw::room::RoomServerConfig config;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--host" && hasValue) {
            config.host = argv[++i];
        } else if (arg == "--port" && hasValue) {
            if (!ParsePort(argv[++i], config.port)) {
                std::fprintf(stderr, "roomd: --port wants a number from 0 to 65535, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: roomd [--host ADDRESS] [--port PORT]\n");
            return 0;
        } else {
            std::fprintf(stderr, "roomd: unknown argument '%s' (try --help)\n", arg.c_str());
            return 2;
        }
    }
    bw::room::RoomServer server(config);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "roomd: %s\n", error.c_str());
        return 1;
    }
    gServer = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("roomd listening on %s:%u\n", config.host.c_str(), static_cast<unsigned>(server.Port()));
    std::fflush(stdout);
    server.Run();
    const auto& s = server.Core().Stats();
    std::printf("roomd stopped: %llu received, %llu malformed, %llu forbidden, %llu over rate, %llu cut off\n",
                static_cast<unsigned long long>(s.received), static_cast<unsigned long long>(s.malformed),
                static_cast<unsigned long long>(s.forbidden), static_cast<unsigned long long>(s.rateDropped),
                static_cast<unsigned long long>(s.cutOff));
    return 0;
}
