#pragma once

#include "platform/room/Wire.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bw::room {

class RoomDirectory;
using PeerId = uint32_t;

// Where the room logic's output goes: the ENet host in roomd, a recorder in tests and the fuzz target.
class Transport {
  public:
    virtual ~Transport() = default;
    virtual void Send(PeerId peer, const std::vector<uint8_t>& message, wire::Channel channel) = 0;
    virtual void Disconnect(PeerId peer) = 0;
};

struct ServerLimits {
    size_t maxMessageBytes = wire::MaxMessageBytes;
    // Token bucket per peer: sustained messages per second and the burst it may send at once.
    double messagesPerSecond = 200;
    double burst = 400;
    // A peer is cut off after this many malformed or forbidden messages, or this many messages over its rate.
    int offenceLimit = 8;
    int floodLimit = 400;
    // Buffered RPCs and instantiations kept per room; past it a buffered message is refused.
    size_t maxBufferedPerRoom = 4096;
    uint8_t defaultMaxPlayers = 10;
};

struct ServerStats {
    uint64_t received = 0;
    uint64_t malformed = 0;    // unreadable: bad version or kind, truncated, over a limit, trailing bytes
    uint64_t oversized = 0;    // longer than maxMessageBytes (also counted as malformed)
    uint64_t forbidden = 0;    // readable but not allowed: another player's properties, a view it does not own
    uint64_t rateDropped = 0;  // over the peer's message rate
    uint64_t cutOff = 0;       // peers disconnected for offences
    uint64_t relayed = 0;      // messages sent out
    uint64_t redirected = 0;   // joins sent on to the server that holds the room
};

// The room server's rules, independent of sockets: the lobby, rooms, players, properties, RPCs, the room buffer,
// networked instantiation, the master client and the batching of state updates. Single-threaded; `now` is the
// server's clock in seconds, which is also the synchronised time clients read.
class RoomCore {
  public:
    RoomCore(Transport& transport, ServerLimits limits = {});

    void PeerConnected(PeerId peer, double now);
    void PeerDisconnected(PeerId peer);
    void Receive(PeerId peer, const uint8_t* data, size_t size, double now);
    // Sends every recipient one batch of the state updates received since the last tick.
    void Tick();
    // With a directory, rooms are shared out between servers: a join for a room held elsewhere is sent there,
    // and every room made here is claimed first. `roomPrefix` starts the names of unnamed rooms made here, so
    // they differ from other servers'. Without one (the default) this server is on its own.
    void SetDirectory(RoomDirectory* directory, std::string roomPrefix);
    // Keeps this server's rooms alive in the directory; the server calls it about once a second.
    void RefreshDirectory();

    const ServerStats& Stats() const { return mStats; }
    size_t RoomCount() const { return mRoomCount; }
    size_t PeerCount() const { return mPeers.size(); }
    // The players of a room, or -1 when there is no such room (for tests and logs).
    int PlayersIn(const std::string& appId, const std::string& version, const std::string& name) const;

  private:
    struct Room;
    struct Peer {
        bool hello = false;
        bool cut = false;
        std::string appId, version, nick;
        Room* room = nullptr;
        int32_t actor = 0;
        wire::Table props;
        double tokens = 0;
        double lastRefill = 0;
        int offences = 0;
        int flood = 0;
    };
    struct Buffered {
        int32_t owner;
        std::vector<uint8_t> message;
        wire::Kind kind = wire::Kind::InstantiateEvent;
        uint32_t view = 0;  // an RPC's view and method
        std::string method;
    };
    struct PendingState {
        int32_t sender;
        std::string data;
    };
    struct Room {
        std::string pool, name;
        uint8_t maxPlayers = 10;
        int32_t nextActor = 1;
        int32_t master = 0;
        std::map<int32_t, PeerId> players;
        wire::Table props;
        std::vector<Buffered> buffer;
        std::unordered_map<uint32_t, int32_t> views;  // instantiated view id -> owner actor
        std::map<uint32_t, PendingState> pending;
    };

    bool TakeToken(Peer& p, double now);
    void Offence(PeerId id, Peer& p, bool malformed, const std::string& why);
    void Handle(PeerId id, Peer& p, wire::Reader& r, wire::Kind kind, double now);
    void Join(PeerId id, Peer& p, Room& room, double now);
    void Leave(PeerId id, Peer& p);
    void Redirect(PeerId id, const std::string& address);
    void Publish(const Room& room);
    Room* Create(Peer& p, std::string name, uint8_t maxPlayers);
    Room* Find(const Peer& p, const std::string& name);
    void Send(PeerId id, const std::vector<uint8_t>& m, wire::Channel c = wire::Channel::Reliable);
    void SendRoom(Room& room, const std::vector<uint8_t>& m, int32_t exceptActor = 0);
    static std::string PoolOf(const Peer& p) { return p.appId + '\n' + p.version; }

    Transport& mTransport;
    ServerLimits mLimits;
    ServerStats mStats;
    std::unordered_map<PeerId, Peer> mPeers;
    // pool (application id and game version) -> room name -> room
    std::map<std::string, std::map<std::string, std::unique_ptr<Room>>> mPools;
    size_t mRoomCount = 0;
    uint64_t mRoomSerial = 0;
    RoomDirectory* mDirectory = nullptr;
    std::string mRoomPrefix = "room-";
};

}  // namespace bw::room
