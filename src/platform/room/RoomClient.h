#pragma once

#include "platform/room/Wire.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace bw::room {

struct RpcCall {
    int32_t sender = 0;  // set by the server
    uint32_t view = 0;
    std::string method;
    std::vector<std::string> args;
};

struct InstantiateCall {
    int32_t sender = 0;
    std::string templateName;
    uint8_t group = 0;
    wire::Vec3 position;
    wire::Quat rotation;
    std::vector<uint32_t> views;
};

// What a RoomClient reports, from inside Service(), one notification at a time.
class RoomListener {
  public:
    virtual ~RoomListener() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnConnectionFailed(const std::string& /*cause*/) {}
    virtual void OnDisconnected(const std::string& /*cause*/) {}
    virtual void OnJoinRandomFailed() {}
    virtual void OnJoinFailed(const std::string& /*reason*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerJoined(const wire::PlayerInfo& /*player*/) {}
    virtual void OnPlayerLeft(int32_t /*actor*/) {}
    virtual void OnMasterChanged(int32_t /*actor*/) {}
    virtual void OnNickChanged(int32_t /*actor*/, const std::string& /*nick*/) {}
    virtual void OnRoomPropertiesChanged(const wire::Table& /*changes*/) {}
    virtual void OnPlayerPropertiesChanged(int32_t /*actor*/, const wire::Table& /*changes*/) {}
    virtual void OnRpc(const RpcCall& /*call*/) {}
    virtual void OnInstantiate(const InstantiateCall& /*call*/) {}
    virtual void OnState(uint32_t /*view*/, const std::string& /*data*/) {}
};

// One connection to a room server over ENet. Nothing blocks: calls queue messages, Service() sends and receives
// what is ready and reports to the listener. The room's state (players, properties, master) is kept here, updated
// before each notification, so a handler reads the new values.
class RoomClient {
  public:
    RoomClient();
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    void SetListener(RoomListener* listener) { mListener = listener; }

    // Starts connecting; the outcome comes as OnConnectedToMaster or OnConnectionFailed.
    bool Connect(const std::string& host, uint16_t port, const std::string& appId, const std::string& version,
                 const std::string& nick);
    void Service();
    // How long an unreachable server is tried before OnConnectionFailed (5 s unless set).
    void SetConnectTimeout(double seconds) { mConnectTimeout = seconds; }
    // Leaves the room and closes the connection.
    void Disconnect();

    bool IsConnected() const { return mWelcomed; }
    bool IsConnecting() const { return mPeer && !mWelcomed; }

    void JoinRandomRoom();
    void CreateRoom(const std::string& name, uint8_t maxPlayers);
    void JoinOrCreateRoom(const std::string& name, uint8_t maxPlayers);
    void LeaveRoom();
    void SetNick(const std::string& nick);
    void SetRoomProperties(const wire::Table& changes);
    // Only the local player's own properties can be set; the server refuses any other actor.
    void SetPlayerProperties(const wire::Table& changes) { SetPlayerPropertiesOf(mActor, changes); }
    void SetPlayerPropertiesOf(int32_t actor, const wire::Table& changes);
    void SendRpc(uint32_t view, const std::string& method, wire::RpcTarget target, bool buffered,
                 const std::vector<std::string>& args);
    void Instantiate(const std::string& templateName, uint8_t group, wire::Vec3 position, wire::Quat rotation,
                     const std::vector<uint32_t>& views);
    void SendState(uint32_t view, const std::string& data);
    // Any bytes, on any channel (for tests of the server's checks).
    void SendRaw(const std::vector<uint8_t>& bytes, wire::Channel channel = wire::Channel::Reliable);

    bool InRoom() const { return mInRoom; }
    const std::string& RoomName() const { return mRoomName; }
    uint8_t MaxPlayers() const { return mMaxPlayers; }
    int32_t LocalActor() const { return mActor; }
    int32_t MasterActor() const { return mMaster; }
    bool IsMasterClient() const { return mInRoom && mMaster == mActor; }
    const wire::Table& RoomProperties() const { return mRoomProps; }
    const std::map<int32_t, wire::PlayerInfo>& Players() const { return mPlayers; }
    const std::string& Nick() const { return mNick; }

    // The server's clock in seconds, equal on every client; below 0.0001 until the first time reply.
    double ServerTime() const;
    // The last measured round trip, in seconds (0 before the first), and how many have been measured. Pings go
    // out once a second; PingNow sends one at once.
    double RoundTrip() const { return mRtt; }
    uint64_t RoundTrips() const { return mPongs; }
    void PingNow() { Ping(); }
    // Messages from the server that could not be read and were dropped.
    uint64_t MalformedReceived() const { return mMalformed; }
    // The server this client is connected to ("host:port"); a join may move it to the server that holds the room.
    const std::string& Address() const { return mAddress; }
    // How many times joins were sent on to another server.
    uint64_t Redirects() const { return mRedirectCount; }

  private:
    void Send(const wire::Writer& w, wire::Channel channel = wire::Channel::Reliable);
    void Handle(const uint8_t* data, size_t size);
    void Ping();
    double LocalSeconds() const;
    void ResetRoom();
    void Close();
    bool Open(const std::string& host, uint16_t port);
    void SendJoin();
    void FollowRedirect();

    // The join asked for last, sent again at the server a redirect names.
    struct PendingJoin {
        wire::Kind kind;
        std::string name;
        uint8_t maxPlayers = 0;
    };
    std::optional<PendingJoin> mPendingJoin;
    std::string mRedirectTo;
    bool mRedirecting = false;
    int mHops = 0;
    uint64_t mRedirectCount = 0;

    RoomListener* mListener = nullptr;
    ENetHost* mHost = nullptr;
    ENetPeer* mPeer = nullptr;
    std::string mAppId, mVersion, mNick, mAddress;
    bool mWelcomed = false;
    bool mInRoom = false;
    std::string mRoomName;
    uint8_t mMaxPlayers = 0;
    int32_t mActor = 0;
    int32_t mMaster = 0;
    wire::Table mRoomProps;
    std::map<int32_t, wire::PlayerInfo> mPlayers;

    std::chrono::steady_clock::time_point mEpoch;
    double mOffset = 0;
    bool mSynced = false;
    double mBestRtt = 1e9;
    double mRtt = 0;
    double mNextPing = 0;
    uint64_t mMalformed = 0;
    uint64_t mPongs = 0;
    double mConnectTimeout = 5.0;
};

}  // namespace bw::room
