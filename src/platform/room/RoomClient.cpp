/*
 * Runs a client's connection to a room server over ENet and mirrors the room it is in: its
 * players, properties and master. Requests are only sent; the mirror changes, and the listener
 * hears of it, when the server's answer passes through Service to Handle, so Service must be
 * called regularly. A join request is kept in mPendingJoin until it is answered, because a server
 * may redirect the client: Service then opens a connection to the other server, and its Welcome
 * sends the same request again.
 */
#include "platform/room/RoomClient.h"

#include "platform/room/EnetInit.h"

#include <enet/enet.h>

#include <cstdlib>

namespace bw::room {

using wire::Kind;
using wire::Writer;

RoomClient::RoomClient() : mEpoch(std::chrono::steady_clock::now()) {}

RoomClient::~RoomClient() { Close(); }

// Taken from the steady clock, so a change of the system's time does not disturb pings or the
// server time.
double RoomClient::LocalSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mEpoch).count();
}

// mOffset is the server's clock less the local one, and means nothing before the first Pong; until
// then the time is 0.
double RoomClient::ServerTime() const { return mSynced ? LocalSeconds() + mOffset : 0.0; }

// Drops the connection without telling the server. mPendingJoin and mRedirecting are left alone,
// because Open calls this in the middle of a redirect and both are needed after it.
void RoomClient::Close() {
    if (mHost) {
        if (mPeer) enet_peer_reset(mPeer);
        enet_host_destroy(mHost);
    }
    mHost = nullptr;
    mPeer = nullptr;
    mWelcomed = false;
    ResetRoom();
}

void RoomClient::ResetRoom() {
    mInRoom = false;
    mRoomName.clear();
    mActor = 0;
    mMaster = 0;
    mMaxPlayers = 0;
    mRoomProps.clear();
    mPlayers.clear();
}

// A fresh start by the game: unlike Open, it also forgets a pending join and a redirect. The id,
// version and nick are kept because each server reached by a redirect needs them in its Hello.
bool RoomClient::Connect(const std::string& host, uint16_t port, const std::string& appId, const std::string& version,
                         const std::string& nick) {
    Close();
    mAppId = appId;
    mVersion = version;
    mNick = nick;
    mPendingJoin.reset();
    mRedirecting = false;
    return Open(host, port);
}

// True means only that the attempt has begun; its outcome comes to Service as a CONNECT or
// DISCONNECT event.
bool RoomClient::Open(const std::string& host, uint16_t port) {
    Close();
    mAddress = host + ":" + std::to_string(port);
    // Another server keeps another clock.
    mSynced = false;
    // Higher than any real round trip, so the first Pong sets the best.
    mBestRtt = 1e9;
    mOffset = 0;
    if (!EnsureEnetInitialised()) return false;
    // A client host: one peer, two channels, no bandwidth limits.
    mHost = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!mHost) return false;
    ENetAddress address{};
    // A numeric address is tried first, which spares it the name lookup; a lookup blocks until it
    // is done.
    if (enet_address_set_host_ip(&address, host.c_str()) != 0 && enet_address_set_host(&address, host.c_str()) != 0) {
        Close();
        return false;
    }
    address.port = port;
    mPeer = enet_host_connect(mHost, &address, 2, 0);
    if (!mPeer) {
        Close();
        return false;
    }
    // Give up on an unreachable server after the set time instead of ENet's half a minute.
    auto ms = static_cast<enet_uint32>(mConnectTimeout * 1000);
    // The limit stays on the peer after it connects, so a server that goes silent later is given
    // up after the same time.
    enet_peer_timeout(mPeer, 0, ms, ms);
    return true;
}

// Goes to the server that holds the room and asks it again. A few hops at most: a directory that keeps
// sending the player on is taken as a failed join.
void RoomClient::FollowRedirect() {
    std::string to = std::move(mRedirectTo);
    mRedirectTo.clear();
    RoomListener* l = mListener;
    // Read before the pending join is reset, since it decides which failure the listener is told
    // of.
    const bool random = mPendingJoin && mPendingJoin->kind == Kind::JoinRandom;
    // The last colon splits the address: "host:7000" gives "host" and 7000. A port that is no
    // number parses as 0 and is refused below.
    auto colon = to.rfind(':');
    unsigned long port = colon == std::string::npos ? 0 : std::strtoul(to.c_str() + colon + 1, nullptr, 10);
    // Three hops are followed for one request and the fourth fails it. The connection to the
    // present server stays open then.
    if (!mPendingJoin || ++mHops > 3 || colon == std::string::npos || colon == 0 || port == 0 || port > 65535) {
        mPendingJoin.reset();
        if (l) {
            if (random)
                l->OnJoinRandomFailed();
            else
                l->OnJoinFailed("the room's server could not be found");
        }
        return;
    }
    mRedirectCount++;
    // The server takes the disconnect as nothing more: this client was in no room there.
    if (mPeer) enet_peer_disconnect(mPeer, 0);
    // Open destroys this host, and a disconnect still queued in it would be lost.
    if (mHost) enet_host_flush(mHost);
    // Set before the new server can answer: Welcome looks at it to repeat the join instead of
    // reporting a new connection.
    mRedirecting = true;
    if (!Open(to.substr(0, colon), static_cast<uint16_t>(port))) {
        mRedirecting = false;
        mPendingJoin.reset();
        if (l) l->OnDisconnected("cannot reach the room's server at " + to);
    }
}

// Builds the message from mPendingJoin and leaves that in place, so the same request can go to the
// next server.
void RoomClient::SendJoin() {
    if (!mPendingJoin) return;
    if (mPendingJoin->kind == Kind::JoinRandom) {
        Send(Writer(Kind::JoinRandom));
        return;
    }
    Writer w(mPendingJoin->kind);
    w.Str(mPendingJoin->name);
    w.U8(mPendingJoin->maxPlayers);
    Send(w);
}

// The listener is not called: the host is gone before Service could read a DISCONNECT event.
void RoomClient::Disconnect() {
    if (!mHost || !mPeer) return;
    // The server takes a disconnect as leaving the room; send it now and drop the connection.
    enet_peer_disconnect(mPeer, 0);
    enet_host_flush(mHost);
    Close();
}

void RoomClient::Send(const Writer& w, wire::Channel channel) { SendRaw(w.Data(), channel); }

void RoomClient::SendRaw(const std::vector<uint8_t>& bytes, wire::Channel channel) {
    // Without an established connection the message is dropped, not queued.
    if (!mPeer || mPeer->state != ENET_PEER_STATE_CONNECTED) return;
    // Without the reliable flag a lost packet is not sent again, and ENet discards one that
    // arrives after a newer one.
    enet_uint32 flags = channel == wire::Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    // ENet owns the packet once it is accepted; a refused one is still ours to destroy.
    if (enet_peer_send(mPeer, static_cast<enet_uint8>(channel), packet) != 0) enet_packet_destroy(packet);
}

// The Pong brings this local time back, so no list of open pings is needed.
void RoomClient::Ping() {
    Writer w(Kind::Ping);
    w.F64(LocalSeconds());
    Send(w);
}

void RoomClient::Service() {
    if (!mHost) return;
    ENetEvent event;
    // Events are handled one at a time; a handler may close the connection, so check the host each turn.
    while (mHost && enet_host_service(mHost, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                Writer w(Kind::Hello);
                w.Str(mAppId);
                w.Str(mVersion);
                w.Str(mNick);
                Send(w);
                Ping();
                break;
            }
            // A received packet has left ENet's queues and must be destroyed here, even if Handle
            // closed the host.
            case ENET_EVENT_TYPE_RECEIVE:
                Handle(event.packet->data, event.packet->dataLength);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                // Both are read first, because Close clears mWelcomed and the message below
                // depends on them.
                bool wasWelcomed = mWelcomed;
                bool redirecting = mRedirecting;
                // ENet has already reset the peer, so Close must not do it again.
                mPeer = nullptr;
                Close();
                mRedirecting = false;
                if (mListener) {
                    if (redirecting && !wasWelcomed)
                        mListener->OnDisconnected("cannot reach the room's server at " + mAddress);
                    else if (wasWelcomed)
                        mListener->OnDisconnected("the server closed the connection");
                    else
                        mListener->OnConnectionFailed("cannot reach the room server at " + mAddress);
                }
                // The listener may have connected anew in its callback; the new host is first
                // serviced at the next call.
                return;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
        // What is still queued belongs to the connection about to be dropped. The redirect is
        // followed outside the loop because it replaces the host.
        if (!mRedirectTo.empty()) break;
    }
    if (!mRedirectTo.empty()) {
        FollowRedirect();
        return;
    }
    if (mWelcomed && LocalSeconds() >= mNextPing) {
        Ping();
        mNextPing = LocalSeconds() + 1.0;
    }
    // Sends what the handlers and the ping have queued now, not at the next call.
    if (mHost) enet_host_flush(mHost);
}

void RoomClient::JoinRandomRoom() {
    mPendingJoin = PendingJoin{Kind::JoinRandom, {}, 0};
    // Each request by the game starts with its full number of hops.
    mHops = 0;
    SendJoin();
}

void RoomClient::CreateRoom(const std::string& name, uint8_t maxPlayers) {
    mPendingJoin = PendingJoin{Kind::CreateRoom, name, maxPlayers};
    mHops = 0;
    SendJoin();
}

void RoomClient::JoinOrCreateRoom(const std::string& name, uint8_t maxPlayers) {
    mPendingJoin = PendingJoin{Kind::JoinOrCreate, name, maxPlayers};
    mHops = 0;
    SendJoin();
}

// The mirror keeps the room until the server answers with Left.
void RoomClient::LeaveRoom() { Send(Writer(Kind::LeaveRoom)); }

void RoomClient::SetNick(const std::string& nick) {
    mNick = nick;
    // Outside a room mActor is 0, and the index would add a player 0 that does not exist.
    if (mInRoom) mPlayers[mActor].nick = nick;
    Writer w(Kind::SetNick);
    w.Str(nick);
    Send(w);
}

// mRoomProps is not touched here; it changes when RoomPropsChanged comes in.
void RoomClient::SetRoomProperties(const wire::Table& changes) {
    Writer w(Kind::SetRoomProps);
    w.Props(changes);
    Send(w);
}

void RoomClient::SetPlayerPropertiesOf(int32_t actor, const wire::Table& changes) {
    Writer w(Kind::SetPlayerProps);
    w.I32(actor);
    w.Props(changes);
    Send(w);
}

void RoomClient::SendRpc(uint32_t view, const std::string& method, wire::RpcTarget target, bool buffered,
                         const std::vector<std::string>& args) {
    Writer w(Kind::Rpc);
    w.U32(view);
    w.Str(method);
    w.U8(static_cast<uint8_t>(target));
    w.Bool(buffered);
    // The count travels in 16 bits, and Handle refuses a call with more than wire::MaxListItems
    // arguments.
    w.U16(static_cast<uint16_t>(args.size()));
    for (auto& a : args) w.Str(a);
    Send(w);
}

void RoomClient::Instantiate(const std::string& templateName, uint8_t group, wire::Vec3 position, wire::Quat rotation,
                             const std::vector<uint32_t>& views) {
    Writer w(Kind::Instantiate);
    w.Str(templateName);
    w.U8(group);
    w.V3(position);
    w.Q(rotation);
    // Handle refuses an instantiation with more than 16 views.
    w.U16(static_cast<uint16_t>(views.size()));
    for (uint32_t v : views) w.U32(v);
    Send(w);
}

// Sent on the State channel without resending: a lost update is made good by the next one.
void RoomClient::SendState(uint32_t view, const std::string& data) {
    Writer w(Kind::State);
    w.U32(view);
    w.Str(data);
    Send(w, wire::Channel::State);
}

namespace {
// An empty value removes its key: {a: 1, b: 2} merged with {b: empty, c: 3} gives {a: 1, c: 3}.
void Merge(wire::Table& into, const wire::Table& changes) {
    for (auto& [key, value] : changes) {
        if (std::holds_alternative<std::monostate>(value))
            into.erase(key);
        else
            into[key] = value;
    }
}
}  // namespace

// Each case reads its fields into locals and changes the mirror only once r.End() confirms the
// whole message, then returns. A break means the message was unusable and counts it in mMalformed.
// StateBatch differs: it hands states on while it reads.
void RoomClient::Handle(const uint8_t* data, size_t size) {
    wire::Reader r(data, size);
    auto kind = r.Header();
    if (!kind) {
        mMalformed++;
        return;
    }
    RoomListener* l = mListener;
    switch (*kind) {
        case Kind::Welcome: {
            // The value is not used, but it must be read for r.End() to hold.
            r.F64();
            if (!r.End()) break;
            mWelcomed = true;
            mNextPing = LocalSeconds() + 1.0;
            if (mRedirecting) {
                // Sent on by the last server: ask this one for the room; the game saw its connection already.
                mRedirecting = false;
                SendJoin();
                return;
            }
            if (l) l->OnConnectedToMaster();
            return;
        }
        case Kind::Pong: {
            double sent = r.F64();
            double server = r.F64();
            if (!r.End()) break;
            double now = LocalSeconds();
            mRtt = now - sent;
            mPongs++;
            // The sample with the shortest round trip gives the best estimate of the offset.
            if (mRtt <= mBestRtt * 1.2 || !mSynced) {
                // Samples up to 1.2 times the best are used too, so the offset keeps following the
                // clocks: with a best of 0.100, 0.115 counts and 0.130 does not.
                mBestRtt = std::min(mBestRtt, mRtt);
                // Assumes both ways took equally long. Sent at 10.0, back at 10.2 with server time
                // 50.0: the offset is 50.0 + 0.1 - 10.2 = 39.9, so ServerTime gives 50.1.
                mOffset = server + mRtt / 2 - now;
                mSynced = true;
            }
            return;
        }
        case Kind::JoinRandomFailed:
            if (!r.End()) break;
            // Reset before the callback: a listener that asks for another room from inside it sets
            // a new pending join, which must survive.
            mPendingJoin.reset();
            if (l) l->OnJoinRandomFailed();
            return;
        case Kind::JoinFailed: {
            std::string reason = r.Str(wire::MaxTextBytes);
            if (!r.End()) break;
            mPendingJoin.reset();
            if (l) l->OnJoinFailed(reason);
            return;
        }
        case Kind::Redirect: {
            std::string address = r.Str(wire::MaxNameBytes);
            // A redirect is refused while in a room, since following it would drop that room.
            if (!r.End() || address.empty() || mInRoom) break;
            // Only noted here; Service follows it once the event loop has stopped.
            mRedirectTo = address;
            return;
        }
        case Kind::Joined: {
            std::string name = r.Str(wire::MaxNameBytes);
            uint8_t maxPlayers = r.U8();
            int32_t actor = r.I32();
            int32_t master = r.I32();
            r.F64();
            wire::Table props = r.Props();
            uint16_t count = r.U16();
            std::map<int32_t, wire::PlayerInfo> players;
            for (uint16_t i = 0; i < count && r.Ok(); ++i) {
                wire::PlayerInfo p = r.Player();
                players[p.actor] = std::move(p);
            }
            if (!r.End()) break;
            mInRoom = true;
            mPendingJoin.reset();
            mRoomName = std::move(name);
            mMaxPlayers = maxPlayers;
            mActor = actor;
            mMaster = master;
            mRoomProps = std::move(props);
            // The whole mirror is in place before the listener hears of the join, so it can query
            // the room from its callback.
            mPlayers = std::move(players);
            if (l) {
                l->OnJoinedRoom();
                // A joiner learns the room's existing properties through the same notification as later changes.
                if (!mRoomProps.empty()) l->OnRoomPropertiesChanged(mRoomProps);
            }
            return;
        }
        case Kind::Left:
            if (!r.End()) break;
            ResetRoom();
            if (l) l->OnLeftRoom();
            return;
        case Kind::PlayerJoined: {
            wire::PlayerInfo p = r.Player();
            if (!r.End()) break;
            int32_t actor = p.actor;
            mPlayers[actor] = p;
            if (l) l->OnPlayerJoined(p);
            return;
        }
        case Kind::PlayerLeft: {
            int32_t actor = r.I32();
            if (!r.End()) break;
            // Removed before the callback, so the listener gets the number of a player who is no
            // longer in mPlayers.
            mPlayers.erase(actor);
            if (l) l->OnPlayerLeft(actor);
            return;
        }
        case Kind::MasterChanged: {
            int32_t actor = r.I32();
            if (!r.End()) break;
            mMaster = actor;
            if (l) l->OnMasterChanged(actor);
            return;
        }
        case Kind::NickChanged: {
            int32_t actor = r.I32();
            std::string nick = r.Str(wire::MaxNameBytes);
            if (!r.End()) break;
            auto it = mPlayers.find(actor);
            // A nick for an unknown actor adds no player, but is still reported.
            if (it != mPlayers.end()) it->second.nick = nick;
            if (l) l->OnNickChanged(actor, nick);
            return;
        }
        case Kind::RoomPropsChanged: {
            r.I32();
            wire::Table changes = r.Props();
            if (!r.End()) break;
            Merge(mRoomProps, changes);
            // Here the listener gets the changes alone, with empty values for removed keys; on
            // joining it gets the whole table.
            if (l) l->OnRoomPropertiesChanged(changes);
            return;
        }
        case Kind::PlayerPropsChanged: {
            int32_t actor = r.I32();
            wire::Table changes = r.Props();
            if (!r.End()) break;
            auto it = mPlayers.find(actor);
            if (it != mPlayers.end()) Merge(it->second.props, changes);
            if (l) l->OnPlayerPropertiesChanged(actor, changes);
            return;
        }
        case Kind::RpcEvent: {
            RpcCall call;
            call.sender = r.I32();
            call.view = r.U32();
            call.method = r.Str(wire::MaxNameBytes);
            uint16_t count = r.U16();
            // Failing the reader keeps the loop from running and sends the message to the
            // malformed count.
            if (count > wire::MaxListItems) r.Fail("too many arguments");
            for (uint16_t i = 0; i < count && r.Ok(); ++i) call.args.push_back(r.Str(wire::MaxTextBytes));
            if (!r.End()) break;
            if (l) l->OnRpc(call);
            return;
        }
        case Kind::InstantiateEvent: {
            InstantiateCall call;
            call.sender = r.I32();
            call.templateName = r.Str(wire::MaxNameBytes);
            call.group = r.U8();
            call.position = r.V3();
            call.rotation = r.Q();
            uint16_t count = r.U16();
            if (count > 16) r.Fail("too many views");
            for (uint16_t i = 0; i < count && r.Ok(); ++i) call.views.push_back(r.U32());
            if (!r.End()) break;
            if (l) l->OnInstantiate(call);
            return;
        }
        case Kind::StateBatch: {
            uint16_t count = r.U16();
            for (uint16_t i = 0; i < count && r.Ok(); ++i) {
                uint32_t view = r.U32();
                std::string state = r.Str(wire::MaxStateBytes);
                // States read before a broken entry have already been delivered when the batch is
                // counted as malformed.
                if (r.Ok() && l) l->OnState(view, state);
            }
            if (!r.End()) break;
            return;
        }
        default: break;
    }
    mMalformed++;
}

}  // namespace bw::room
