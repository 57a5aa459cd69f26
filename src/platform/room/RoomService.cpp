/*
 * Joins the game's scene to a room server through a RoomClient. Connecting goes either to the
 * configured address or to a server started inside this process. Each frame BeginFrame runs the
 * client, whose notifications arrive in the On... methods, which update the scene and pass the
 * event to components that implement RoomCallbacks; after that the states of locally owned views
 * go out. The mViews map ties view ids to scene components and is what incoming RPCs and states
 * are routed by, so a view must be registered before messages can reach it.
 */
#include "platform/room/RoomService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/room/NetworkView.h"
#include "platform/scene/Instantiate.h"
#include "server/RoomServer.h"

#include <cstdlib>
#include <mutex>

namespace bw {

namespace {

// The room server the game starts for itself when none is set: one per process, serving on its own thread for
// the rest of the run, so windows and runs on this machine meet with nothing set up.
struct InProcessServer {
    // Guards server, which is created at the first connection that needs it and may be asked for
    // from elsewhere through InProcessPort.
    std::mutex mutex;
    std::unique_ptr<room::RoomServer> server;
};
InProcessServer& InProcess() {
    static InProcessServer instance;
    return instance;
}

// The loopback port the game's own server takes, so that every copy of the game on this machine finds it:
// BW_ROOM_LOCAL_PORT, else 7350; 0 gives each process a server of its own on a port the system picks.
uint16_t LocalPort() {
    const char* env = std::getenv("BW_ROOM_LOCAL_PORT");
    if (!env || !*env) return 7350;
    char* end = nullptr;
    // The whole text must be a number: "73x" leaves end on the 'x' and is refused. A number too
    // large for long comes back as the largest long, so the range check catches it too.
    long v = std::strtol(env, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 65535) {
        Log::Warning(std::string("BW_ROOM_LOCAL_PORT '") + env + "' is not a port; using 7350");
        return 7350;
    }
    return static_cast<uint16_t>(v);
}

// Returns the port to connect to, or 0 with the reason in error. Later calls find the running
// server and return its port without starting another.
uint16_t StartInProcessServer(std::string& error) {
    InProcessServer& s = InProcess();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.server) return s.server->Port();
    room::RoomServerConfig config;
    config.port = LocalPort();
    auto server = std::make_unique<room::RoomServer>(config);
    if (!server->StartThread(&error)) {
        // With port 0 the system picks a free port, so a failure can't mean that another copy
        // holds it; error is left filled for the caller.
        if (config.port == 0) return 0;
        // Another copy of the game on this machine already serves that port: meet its players there.
        Log::Info("Room server: 127.0.0.1:" + std::to_string(config.port) + " is served by another copy of the game");
        // The caller takes a port other than 0 as success, so the text of the failed start must
        // not linger and be reported as the cause of a later failure.
        error.clear();
        return config.port;
    }
    s.server = std::move(server);
    Log::Info("Room server started in this process on 127.0.0.1:" + std::to_string(s.server->Port()));
    return s.server->Port();
}

// Networked templates are looked up in one folder, by a single name: a peer cannot name any other resource.
bool IsNetworkTemplateName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Bytes are compared as unsigned so that UTF-8 bytes from 0x80 up, negative where char is
    // signed, are not mistaken for control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

wire::Vec3 ToWire(const glm::vec3& v) { return {v.x, v.y, v.z}; }
wire::Quat ToWire(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace

// The default address is copied here, so a later change to DefaultServer() affects only services
// made after it.
RoomService::RoomService() : mServer(DefaultServer()) { mClient.SetListener(this); }

RoomService::~RoomService() {
    // The listener is detached first so that closing the connection can't call back into a service
    // that is being destroyed.
    mClient.SetListener(nullptr);
    mClient.Disconnect();
}

RoomService* RoomService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSubsystem<RoomService>() : nullptr;
}

// The environment is read once, at the first call; after that the returned reference is the value
// and callers may overwrite it. An empty address makes Connect use the in-process server.
std::string& RoomService::DefaultServer() {
    static std::string address = [] {
        const char* env = std::getenv("BW_ROOM_SERVER");
        return std::string(env ? env : "");
    }();
    return address;
}

std::string& RoomService::ApplicationId() {
    static std::string id = "brindlewick";
    return id;
}

std::string& RoomService::SecondApplicationId() {
    static std::string id = "brindlewick-cn";
    return id;
}

// Gives 0 when this process runs no server, which includes the case where Connect found the local
// port served by another copy of the game.
uint16_t RoomService::InProcessPort() {
    InProcessServer& s = InProcess();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.server ? s.server->Port() : 0;
}

// Splits at the last colon, and writes host and port only on success, so on failure the caller's
// values stay as they were.
Status RoomService::ParseAddress(std::string_view text, std::string& host, uint16_t& port) {
    auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size())
        return Status::Failure("room server '" + std::string(text) + "': expected host:port");
    std::string_view portText = text.substr(colon + 1);
    unsigned long value = 0;
    for (char c : portText) {
        // Testing value before the next digit is added stops long input early, so it can't
        // overflow: for "655360" value is 65536 when the last '0' is reached and parsing ends.
        // "70000" has no further digit and is refused by the range check below.
        if (c < '0' || c > '9' || value > 65535)
            return Status::Failure("room server '" + std::string(text) + "': the port is not a number");
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value == 0 || value > 65535)
        return Status::Failure("room server '" + std::string(text) + "': the port must be from 1 to 65535");
    host = std::string(text.substr(0, colon));
    port = static_cast<uint16_t>(value);
    return {};
}

bool RoomService::ConnectUsingSettings(const std::string& gameVersion) {
    mRegion.clear();
    return Connect(gameVersion);
}

bool RoomService::ConnectToRegion(const std::string& region, const std::string& gameVersion) {
    // One server (or directory of servers) serves every region here; the region is kept for the logs.
    mRegion = region;
    return Connect(gameVersion);
}

// True means only that the attempt has begun; the outcome arrives later through the callbacks. On
// false, OnConnectionFailed has already been broadcast before this returns.
bool RoomService::Connect(const std::string& gameVersion) {
    std::string host = "127.0.0.1";
    uint16_t port = 0;
    std::string failure;
    if (mServer.empty()) {
        port = StartInProcessServer(failure);
    } else if (Status s = ParseAddress(mServer, host, port); !s) {
        failure = s.Error();
        port = 0;
    }
    // Port 0 stands for a failure in either branch above, with its reason in failure. The generic
    // text is used only if the client itself refuses to start.
    if (port == 0 || !mClient.Connect(host, port, ApplicationId(), gameVersion, mClient.Nick())) {
        if (failure.empty()) failure = "cannot connect to " + host + ":" + std::to_string(port);
        OnConnectionFailed(failure);
        return false;
    }
    return true;
}

void RoomService::Disconnect() {
    // Read before disconnecting, because the client leaves the room as part of Disconnect and the
    // answer would be lost.
    bool wasInRoom = mClient.InRoom();
    mClient.Disconnect();
    if (wasInRoom) OnLeftRoom();
}

// Calls every enabled component in the current scene that implements RoomCallbacks. The targets
// are gathered before the first call, so a component added by a handler misses the notification in
// progress.
template <class F> void RoomService::Broadcast(F&& call) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    std::vector<Ref<Component>> targets;
    for (Component* c : engine->CurrentScene().FindComponents<Component>())
        if (dynamic_cast<RoomCallbacks*>(c) && c->Enabled()) targets.emplace_back(*c);
    // A handler may destroy others or load a scene; each target is checked as its turn comes.
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (c && !c->IsDestroyed() && c->Enabled()) call(*dynamic_cast<RoomCallbacks*>(c));
    }
}

// An actor missing from the client's player list still gives a usable result: its number and
// isLocal are set, while nick and properties stay at their defaults.
RoomPlayer RoomService::PlayerOf(int32_t actor) const {
    RoomPlayer p;
    p.actor = actor;
    p.isLocal = actor == mClient.LocalActor();
    auto it = mClient.Players().find(actor);
    if (it != mClient.Players().end()) {
        p.nick = it->second.nick;
        p.properties = it->second.props;
    }
    return p;
}

std::vector<RoomPlayer> RoomService::Players() const {
    std::vector<RoomPlayer> out;
    for (auto& [actor, info] : mClient.Players()) out.push_back(PlayerOf(actor));
    return out;
}

std::vector<RoomPlayer> RoomService::OtherPlayers() const {
    std::vector<RoomPlayer> out;
    for (auto& [actor, info] : mClient.Players())
        if (actor != mClient.LocalActor()) out.push_back(PlayerOf(actor));
    return out;
}

RoomPlayer RoomService::LocalPlayer() const {
    RoomPlayer p = PlayerOf(mClient.LocalActor());
    // The nick is taken from the client itself, so it is right even when the player list has no
    // entry for the local actor, as before a room is joined.
    p.nick = mClient.Nick();
    return p;
}

// Ids of 0 or less mean that none has been assigned, and such views are ignored. If two views
// claim one id the first keeps it; registering the same view again is harmless.
void RoomService::RegisterView(NetworkView& view) {
    if (view.ViewId <= 0) return;
    auto id = static_cast<uint32_t>(view.ViewId);
    auto it = mViews.find(id);
    if (it != mViews.end() && it->second != &view) {
        Log::Warning("Network view " + std::to_string(id) + " on " + view.Object().Name() + " is already used by " +
                     it->second->Object().Name());
        return;
    }
    mViews[id] = &view;
    view.mRegistered = true;
}

void RoomService::UnregisterView(NetworkView& view) {
    if (!view.mRegistered) return;
    auto it = mViews.find(static_cast<uint32_t>(view.ViewId));
    // The map may have been cleared and the id taken by another view since this one registered, so
    // the entry is erased only if it still points here.
    if (it != mViews.end() && it->second == &view) mViews.erase(it);
    view.mRegistered = false;
}

NetworkView* RoomService::FindView(uint32_t id) const {
    auto it = mViews.find(id);
    return it == mViews.end() ? nullptr : it->second;
}

// Creates the object locally at once, gives its views ids, and only then tells the room. Any
// failure returns null before the message is sent, so the other players never hear of a rejected
// object.
SceneObject* RoomService::Instantiate(const std::string& templateName, const glm::vec3& position,
                                      const glm::quat& rotation, uint8_t group) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !mClient.InRoom()) {
        Log::Warning("Instantiate " + templateName + ": not in a room");
        return nullptr;
    }
    if (!IsNetworkTemplateName(templateName)) {
        Log::Warning("Instantiate: '" + templateName + "' is not a networked template name");
        return nullptr;
    }
    SceneObject* object = bw::Instantiate(engine->CurrentScene(), "network/" + templateName, position, rotation);
    if (!object) return nullptr;
    std::vector<uint32_t> ids;
    // Each actor owns a separate block of ids, so clients can number views without asking the
    // server. With mNextView starting at 1, actor 2 uses 2 * ViewsPerActor + 1 up to 3 *
    // ViewsPerActor - 1. The counter isn't wound back when an object is destroyed, so ids aren't
    // reused within a room.
    auto base = static_cast<uint32_t>(mClient.LocalActor()) * wire::ViewsPerActor;
    for (NetworkView* view : object->GetComponentsInChildren<NetworkView>(true)) {
        if (mNextView >= wire::ViewsPerActor) {
            Log::Warning("Instantiate " + templateName + ": this player has no view ids left");
            engine->CurrentScene().Destroy(*object);
            return nullptr;
        }
        view->ViewId = static_cast<int>(base + mNextView++);
        view->OwnerActor = mClient.LocalActor();
        RegisterView(*view);
        ids.push_back(static_cast<uint32_t>(view->ViewId));
    }
    if (ids.empty()) {
        Log::Warning("Instantiate " + templateName + ": the template has no network view");
        engine->CurrentScene().Destroy(*object);
        return nullptr;
    }
    // The ids travel in the order the views were found, and the receiver pairs them by position,
    // so both sides must find the template's views in the same order.
    mClient.Instantiate(templateName, group, ToWire(position), ToWire(rotation), ids);
    return object;
}

void RoomService::Rpc(NetworkView& view, const std::string& method, RpcDelivery delivery,
                      const std::vector<std::string>& args) {
    if (!mClient.InRoom()) {
        Log::Warning("RPC " + method + " on " + view.Object().Name() + ": not in a room");
        return;
    }
    auto id = static_cast<uint32_t>(view.ViewId);
    using wire::RpcTarget;
    switch (delivery) {
        case RpcDelivery::AllViaServerBuffered: mClient.SendRpc(id, method, RpcTarget::AllViaServer, true, args); break;
        case RpcDelivery::OthersBuffered: mClient.SendRpc(id, method, RpcTarget::Others, true, args); break;
        // The local copy runs immediately instead of waiting for the server, so the message goes
        // to the others only; sending it to all would run the method here twice.
        case RpcDelivery::AllBuffered:
            mClient.SendRpc(id, method, RpcTarget::Others, true, args);
            view.Receive({method, args, mClient.LocalActor(), &view});
            break;
        case RpcDelivery::AllViaServer: mClient.SendRpc(id, method, RpcTarget::AllViaServer, false, args); break;
        case RpcDelivery::Others: mClient.SendRpc(id, method, RpcTarget::Others, false, args); break;
        case RpcDelivery::MasterClient: mClient.SendRpc(id, method, RpcTarget::MasterClient, false, args); break;
    }
}

// Works in two passes because UnregisterView erases from mViews, which must not happen while the
// loop is walking the map.
void RoomService::DestroyObjectsOf(int32_t actor) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    std::vector<SceneObject*> roots;
    for (auto& [id, view] : mViews) {
        // Actor 0 matches nothing, so views whose OwnerActor is 0 are never removed along with a
        // player.
        if (view->OwnerActor != actor || actor == 0) continue;
        // The instance's root: the topmost ancestor that still carries a view of the same owner.
        SceneObject* root = &view->Object();
        // The climb goes all the way up rather than stopping at the first ancestor without a
        // matching view. If A and its grandchild C carry views of the actor but B between them has
        // none, starting from C still ends at A.
        for (SceneObject* up = root->Parent(); up; up = up->Parent()) {
            NetworkView* parentView = up->GetComponent<NetworkView>();
            if (parentView && parentView->OwnerActor == actor) root = up;
        }
        roots.push_back(root);
    }
    for (SceneObject* root : roots) {
        // All views under the root leave the map, whoever owns them, since they are destroyed with
        // it and mViews holds plain pointers.
        for (NetworkView* v : root->GetComponentsInChildren<NetworkView>(true)) UnregisterView(*v);
        engine->CurrentScene().Destroy(*root);
    }
}

void RoomService::SendStates() {
    // One timestamp is taken for the whole pass, so all views sent together carry the same server
    // time.
    double now = mClient.ServerTime();
    for (auto& [id, view] : mViews)
        if (view->SyncTransform && view->IsMine() && view->IsActiveAndEnabled())
            mClient.SendState(id, view->WriteState(now));
}

// Incoming messages are handled first, so a room joined or left during Service() already counts
// when deciding whether to send.
void RoomService::BeginFrame(Engine& engine) {
    mClient.Service();
    if (mClient.InRoom() && SendRate > 0) {
        double now = engine.GetTime().RealTime();
        if (now >= mNextSend) {
            SendStates();
            // The next time is counted from now, not from the previous due time: at a SendRate of
            // 10 a frame that comes 0.5 s late sends once and waits another 0.1 s, with no burst
            // to catch up.
            mNextSend = now + 1.0 / SendRate;
        }
    }
}

void RoomService::SceneUnloading(Scene& /*scene*/) {
    // The room's objects belong to the scene that is ending; the player leaves the room with it.
    mViews.clear();
    mNextView = 1;
    if (mClient.IsConnected() || mClient.IsConnecting()) {
        // With the listener detached, the disconnect isn't broadcast to components of the scene
        // that is being unloaded. It is attached again so that the next connection reports as
        // usual.
        mClient.SetListener(nullptr);
        mClient.Disconnect();
        mClient.SetListener(this);
    }
}

// ---- notifications from the client ----

void RoomService::OnConnectedToMaster() {
    Broadcast([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
    // A handler of the first broadcast may have disconnected, so the connection is checked again
    // before the lobby is announced.
    if (AutoJoinLobby && mClient.IsConnected()) Broadcast([](RoomCallbacks& c) { c.OnJoinedLobby(); });
}

void RoomService::OnConnectionFailed(const std::string& cause) {
    Broadcast([&](RoomCallbacks& c) { c.OnConnectionFailed(cause); });
}

void RoomService::OnDisconnected(const std::string& cause) {
    mViews.clear();
    Broadcast([&](RoomCallbacks& c) { c.OnDisconnected(cause); });
}

void RoomService::OnJoinRandomFailed() {
    Broadcast([](RoomCallbacks& c) { c.OnJoinRandomFailed(); });
}

void RoomService::OnJoinFailed(const std::string& reason) {
    Log::Warning("Joining the room failed: " + reason);
    Broadcast([&](RoomCallbacks& c) { c.OnJoinRoomFailed(reason); });
}

void RoomService::OnJoinedRoom() {
    // Joining gives the player an actor number and with it a block of view ids, so numbering
    // restarts at 1. Clearing mNextSend lets states go out in this same frame, as BeginFrame
    // checks it right after Service().
    mNextView = 1;
    mNextSend = 0;
    Broadcast([](RoomCallbacks& c) { c.OnJoinedRoom(); });
}

void RoomService::OnLeftRoom() {
    for (auto& [actor, info] : mClient.Players()) DestroyObjectsOf(actor);
    Broadcast([](RoomCallbacks& c) { c.OnLeftRoom(); });
}

void RoomService::OnPlayerJoined(const wire::PlayerInfo& player) {
    RoomPlayer p = PlayerOf(player.actor);
    Broadcast([&](RoomCallbacks& c) { c.OnPlayerConnected(p); });
}

void RoomService::OnPlayerLeft(int32_t actor) {
    // Only the actor number is filled in: the client updates its player list before notifying, so
    // the nick and properties are no longer there to look up.
    RoomPlayer p;
    p.actor = actor;
    DestroyObjectsOf(actor);
    Broadcast([&](RoomCallbacks& c) { c.OnPlayerDisconnected(p); });
}

void RoomService::OnMasterChanged(int32_t actor) {
    RoomPlayer p = PlayerOf(actor);
    Broadcast([&](RoomCallbacks& c) { c.OnMasterClientSwitched(p); });
}

void RoomService::OnRoomPropertiesChanged(const wire::Table& changes) {
    Broadcast([&](RoomCallbacks& c) { c.OnRoomPropertiesChanged(changes); });
}

void RoomService::OnPlayerPropertiesChanged(int32_t actor, const wire::Table& changes) {
    RoomPlayer p = PlayerOf(actor);
    Broadcast([&](RoomCallbacks& c) { c.OnPlayerPropertiesChanged(p, changes); });
}

void RoomService::OnRpc(const room::RpcCall& call) {
    NetworkView* view = FindView(call.view);
    if (!view) {
        Log::Warning("RPC " + call.method + " for view " + std::to_string(call.view) + ", which is not here");
        return;
    }
    view->Receive({call.method, call.args, call.sender, view});
}

// The receiving side of Instantiate: builds the same template here and gives its views the ids and
// owner chosen by the sender.
void RoomService::OnInstantiate(const room::InstantiateCall& call) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    if (!IsNetworkTemplateName(call.templateName)) {
        Log::Warning("Player " + std::to_string(call.sender) + " asked for '" + call.templateName +
                     "', which is not a networked template name");
        return;
    }
    glm::vec3 position(call.position.x, call.position.y, call.position.z);
    // The glm constructor takes w first, while the wire form keeps it last.
    glm::quat rotation(call.rotation.w, call.rotation.x, call.rotation.y, call.rotation.z);
    // A squared length below 1e-6, that is a length under 0.001, gives no meaningful direction to
    // normalize, so no rotation is used instead.
    if (glm::dot(rotation, rotation) < 1e-6f) rotation = glm::quat(1, 0, 0, 0);
    SceneObject* object =
        bw::Instantiate(engine->CurrentScene(), "network/" + call.templateName, position, glm::normalize(rotation));
    if (!object) return;
    auto views = object->GetComponentsInChildren<NetworkView>(true);
    // Ids are matched to views by index, so differing counts mean that the two templates differ;
    // the object is dropped rather than left partly numbered.
    if (views.size() != call.views.size()) {
        Log::Warning("Player " + std::to_string(call.sender) + "'s " + call.templateName + " has " +
                     std::to_string(call.views.size()) + " views, the template " + std::to_string(views.size()));
        engine->CurrentScene().Destroy(*object);
        return;
    }
    for (size_t i = 0; i < views.size(); ++i) {
        views[i]->ViewId = static_cast<int>(call.views[i]);
        views[i]->OwnerActor = call.sender;
        RegisterView(*views[i]);
    }
}

void RoomService::OnState(uint32_t view, const std::string& data) {
    // States for the player's own views are ignored, because the local object is the source of
    // that data. An unknown view is passed over without a warning, unlike in OnRpc.
    if (NetworkView* v = FindView(view); v && !v->IsMine()) v->ReadState(data);
}

}  // namespace bw
