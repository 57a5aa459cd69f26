#pragma once

#include "platform/core/Result.h"
#include "platform/core/Subsystem.h"
#include "platform/room/RoomClient.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class NetworkView;
class SceneObject;

namespace room {
class RoomServer;
}

struct RoomPlayer {
    int32_t actor = 0;
    std::string nick;
    wire::Table properties;
    bool isLocal = false;
};

// The three buffered deliveries the game uses, and their unbuffered forms.
enum class RpcDelivery {
    AllViaServerBuffered,  // everyone, the sender too, whose copy comes back from the server
    OthersBuffered,        // everyone but the sender
    AllBuffered,           // everyone; the sender runs it at once
    AllViaServer,
    Others,
    MasterClient,
};

// A call that arrived for a network view: who sent it (set by the server, never by the peer) and its arguments.
struct RpcMessage {
    std::string method;
    std::vector<std::string> args;
    int32_t sender = 0;
    NetworkView* view = nullptr;
};

// Components that want the room service's notifications implement this; every active component of the current
// scene that does is told, in scene order.
class RoomCallbacks {
  public:
    virtual ~RoomCallbacks() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnConnectionFailed(const std::string& /*cause*/) {}
    virtual void OnDisconnected(const std::string& /*cause*/) {}
    virtual void OnJoinRandomFailed() {}
    virtual void OnJoinRoomFailed(const std::string& /*reason*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerConnected(const RoomPlayer& /*player*/) {}
    virtual void OnPlayerDisconnected(const RoomPlayer& /*player*/) {}
    virtual void OnMasterClientSwitched(const RoomPlayer& /*newMaster*/) {}
    virtual void OnRoomPropertiesChanged(const wire::Table& /*changes*/) {}
    virtual void OnPlayerPropertiesChanged(const RoomPlayer& /*player*/, const wire::Table& /*changes*/) {}
};

// Components whose methods may be called by RPC implement this. Only the names a receiver handles are callable;
// it returns false for any other.
class RpcReceiver {
  public:
    virtual ~RpcReceiver() = default;
    virtual bool OnRpc(const RpcMessage& message) = 0;
};

// The game's room service: one connection to a room server, the room's state, networked objects and their views.
// It runs in the frame's input step and never blocks. With no server set it starts a room server in this process
// (on a thread of its own, on the loopback address) the first time it connects.
class RoomService : public Subsystem, private room::RoomListener {
  public:
    RoomService();
    ~RoomService() override;

    static RoomService* Current();

    // "host:port"; empty for the in-process server. The process-wide default is BW_ROOM_SERVER, or what the
    // command line set through SetDefaultServer.
    static void SetDefaultServer(std::string address) { DefaultServer() = std::move(address); }
    static std::string& DefaultServer();
    static Status ParseAddress(std::string_view text, std::string& host, uint16_t& port);
    void SetServer(std::string address) { mServer = std::move(address); }
    const std::string& Server() const { return mServer; }

    // The application id sent when connecting (a setting); the start menu may swap in the second one.
    static std::string& ApplicationId();
    static std::string& SecondApplicationId();

    // ---- connection and lobby ----
    bool ConnectUsingSettings(const std::string& gameVersion);
    bool ConnectToRegion(const std::string& region, const std::string& gameVersion);
    bool IsConnected() const { return mClient.IsConnected(); }
    bool AutoJoinLobby = true;
    void JoinRandomRoom() { mClient.JoinRandomRoom(); }
    void CreateRoom(uint8_t maxPlayers) { mClient.CreateRoom("", maxPlayers); }
    void JoinOrCreateRoom(const std::string& name, uint8_t maxPlayers) { mClient.JoinOrCreateRoom(name, maxPlayers); }
    void LeaveRoom() { mClient.LeaveRoom(); }
    void Disconnect();
    const std::string& Region() const { return mRegion; }

    // ---- the room ----
    bool InRoom() const { return mClient.InRoom(); }
    const std::string& RoomName() const { return mClient.RoomName(); }
    uint8_t MaxPlayers() const { return mClient.MaxPlayers(); }
    const wire::Table& RoomProperties() const { return mClient.RoomProperties(); }
    void SetRoomProperties(const wire::Table& changes) { mClient.SetRoomProperties(changes); }
    int32_t LocalActor() const { return mClient.LocalActor(); }
    bool IsMasterClient() const { return mClient.IsMasterClient(); }
    int32_t MasterActor() const { return mClient.MasterActor(); }
    std::vector<RoomPlayer> Players() const;  // every player, the local one included, by actor number
    std::vector<RoomPlayer> OtherPlayers() const;
    RoomPlayer LocalPlayer() const;
    std::string LocalNick() const { return mClient.Nick(); }
    void SetLocalNick(const std::string& nick) { mClient.SetNick(nick); }
    void SetLocalProperties(const wire::Table& changes) { mClient.SetPlayerProperties(changes); }
    // Seconds on the server's clock, equal on every client; below 0.0001 until synchronised.
    double Time() const { return mClient.ServerTime(); }
    double RoundTrip() const { return mClient.RoundTrip(); }

    // ---- networked objects ----
    // Makes the template (a name in content/templates/network/) here and on every other client, now and for
    // every client that joins later. Returns the local copy, or null when the template cannot be made.
    SceneObject* Instantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                             uint8_t group);
    void Rpc(NetworkView& view, const std::string& method, RpcDelivery delivery,
             const std::vector<std::string>& args = {});
    // How often owned views send their synchronised state, per second.
    float SendRate = 10;

    void RegisterView(NetworkView& view);
    void UnregisterView(NetworkView& view);
    NetworkView* FindView(uint32_t id) const;

    room::RoomClient& Client() { return mClient; }
    // The in-process server's port, 0 when none runs.
    static uint16_t InProcessPort();

    // ---- Subsystem ----
    void BeginFrame(Engine& engine) override;
    void SceneUnloading(Scene& scene) override;

  private:
    bool Connect(const std::string& gameVersion);
    template <class F> void Broadcast(F&& call);
    RoomPlayer PlayerOf(int32_t actor) const;
    void DestroyObjectsOf(int32_t actor);
    void SendStates();

    // room::RoomListener
    void OnConnectedToMaster() override;
    void OnConnectionFailed(const std::string& cause) override;
    void OnDisconnected(const std::string& cause) override;
    void OnJoinRandomFailed() override;
    void OnJoinFailed(const std::string& reason) override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnPlayerJoined(const wire::PlayerInfo& player) override;
    void OnPlayerLeft(int32_t actor) override;
    void OnMasterChanged(int32_t actor) override;
    void OnRoomPropertiesChanged(const wire::Table& changes) override;
    void OnPlayerPropertiesChanged(int32_t actor, const wire::Table& changes) override;
    void OnRpc(const room::RpcCall& call) override;
    void OnInstantiate(const room::InstantiateCall& call) override;
    void OnState(uint32_t view, const std::string& data) override;

    room::RoomClient mClient;
    std::string mServer;
    std::string mRegion;
    std::map<uint32_t, NetworkView*> mViews;
    std::map<int32_t, wire::PlayerInfo> mLeftPlayers;  // a leaving player's info, for the notification
    uint32_t mNextView = 1;
    double mNextSend = 0;
};

}  // namespace bw
