#pragma once

#include "server/RoomCore.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace bw::room {

struct RoomServerConfig {
    std::string host = "127.0.0.1";
    uint16_t port = 0;  // 0: the system picks one; Port() reads it back
    size_t maxPeers = 4000;
    double tickSeconds = 0.05;  // state batches go out at this rate
    ServerLimits limits;
};

// roomd: one ENet host and the room rules, on one thread. Service() runs one pass of the event loop; Run() loops
// until Stop(). The in-process server of the game runs Run() on a thread of its own, so the game's frame never
// waits on it.
class RoomServer : private Transport {
  public:
    explicit RoomServer(RoomServerConfig config = {});
    ~RoomServer() override;
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds the address; returns false with the reason in `error`.
    bool Start(std::string* error = nullptr);
    uint16_t Port() const { return mPort; }
    // Waits up to `timeoutMs` for the first event, handles every event that is ready, then ticks when due.
    void Service(int timeoutMs);
    void Run();
    void Stop() { mStop = true; }

    // Starts Run() on a thread of its own; the destructor stops and joins it.
    bool StartThread(std::string* error = nullptr);

    // Shares rooms out with other servers through `directory` (kept by the caller, used on the serving thread):
    // set it before Run(). Unnamed rooms made here start with `roomPrefix`; the directory is refreshed every
    // `refreshSeconds`.
    void SetDirectory(RoomDirectory* directory, std::string roomPrefix, double refreshSeconds = 1.0);

    // Read only from the serving thread, or after it has stopped.
    const RoomCore& Core() const { return mCore; }
    double Now() const;

  private:
    void Send(PeerId peer, const std::vector<uint8_t>& message, wire::Channel channel) override;
    void Disconnect(PeerId peer) override;
    void Flush();

    RoomServerConfig mConfig;
    RoomCore mCore;
    ENetHost* mHost = nullptr;
    uint16_t mPort = 0;
    std::unordered_map<PeerId, ENetPeer*> mPeers;
    PeerId mNextPeer = 1;
    std::chrono::steady_clock::time_point mEpoch;
    double mNextTick = 0;
    RoomDirectory* mDirectory = nullptr;
    double mRefreshSeconds = 1.0;
    double mNextRefresh = 0;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

}  // namespace bw::room
