// What the room benchmarks share: server limits that let a load test through, and a loop that services clients
// until a condition holds.
#pragma once

#include "platform/room/RoomClient.h"
#include "server/RoomServer.h"

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace bw::roombench {

// A load test sends far above a player's rate; the per-peer limit is a setting of the deployment.
inline room::ServerLimits BenchLimits() {
    room::ServerLimits limits;
    limits.messagesPerSecond = 1e9;
    limits.burst = 1e9;
    return limits;
}

// Services every client until `done` holds or `seconds` of real time pass; false when the time ran out.
inline bool PumpUntil(const std::vector<room::RoomClient*>& clients, const std::function<bool()>& done,
                      double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (auto* c : clients) c->Service();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

}  // namespace bw::roombench
