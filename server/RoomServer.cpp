/*
 * Joins one ENet host to the room rules in mCore and paces them. Service() turns ENet events into
 * calls on the core, and the core answers through Send() and Disconnect(), which RoomServer
 * implements as its Transport. Both directions name a player by PeerId: mPeers leads from id to
 * ENet peer, and the peer's data pointer leads back. Start() must have made the host before
 * Service() does anything. Once a serving thread runs, the host, the map and the core belong to
 * it.
 */
#include "server/RoomServer.h"

#include "platform/room/EnetInit.h"

#include <enet/enet.h>

namespace bw::room {

// The limits are read from mConfig, since the parameter has been moved from by then; this needs
// mConfig declared before mCore in the class.
RoomServer::RoomServer(RoomServerConfig config)
    : mConfig(std::move(config)), mCore(*this, mConfig.limits), mEpoch(std::chrono::steady_clock::now()) {}

RoomServer::~RoomServer() {
    // The thread must have ended before the host is touched, because ENet does no locking of its
    // own. Peers are told before the host goes, as destroying it frees them.
    mStop = true;
    if (mThread.joinable()) mThread.join();
    if (mHost) {
        for (auto& [id, peer] : mPeers) enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(mHost);
    }
}

void RoomServer::SetDirectory(RoomDirectory* directory, std::string roomPrefix, double refreshSeconds) {
    mDirectory = directory;
    mRefreshSeconds = refreshSeconds;
    mCore.SetDirectory(directory, std::move(roomPrefix));
}

// Seconds since construction on a steady clock, so setting the system time moves no deadline.
double RoomServer::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mEpoch).count();
}

bool RoomServer::Start(std::string* error) {
    if (!EnsureEnetInitialised()) {
        if (error) *error = "ENet could not be initialised";
        return false;
    }
    ENetAddress address{};
    // A numeric address is tried first and a name lookup only if that fails; both calls return 0
    // on success.
    if (enet_address_set_host_ip(&address, mConfig.host.c_str()) != 0 &&
        enet_address_set_host(&address, mConfig.host.c_str()) != 0) {
        if (error) *error = "unknown host address " + mConfig.host;
        return false;
    }
    address.port = mConfig.port;
    // Two channels, so the wire::Channel values that Send() casts must be 0 or 1. The last two
    // zeros leave bandwidth unlimited.
    mHost = enet_host_create(&address, mConfig.maxPeers, 2, 0, 0);
    if (!mHost) {
        if (error) *error = "cannot bind " + mConfig.host + ":" + std::to_string(mConfig.port);
        return false;
    }
    // ENet's own cap sits well above ours, so an oversized message reaches the rules and is counted there.
    mHost->maximumPacketSize = mConfig.limits.maxMessageBytes * 4;
    // Read from the host and not from the config, which still holds 0 when the system picked the
    // port.
    mPort = mHost->address.port;
    return true;
}

bool RoomServer::StartThread(std::string* error) {
    // A host already made by Start() is kept, so a caller can bind first, read Port() and start
    // the thread afterwards.
    if (!mHost && !Start(error)) return false;
    mThread = std::thread([this] { Run(); });
    return true;
}

void RoomServer::Service(int timeoutMs) {
    if (!mHost) return;
    ENetEvent event;
    // Only this call waits and reads the socket; the check at the end of the loop hands out events
    // already queued. A result of 0 or a negative one ends the loop, and the timed work below
    // still runs.
    int got = enet_host_service(mHost, &event, static_cast<enet_uint32>(timeoutMs));
    while (got > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                // Ids begin at 1, so a null data pointer, read back as 0, means a peer the rules
                // do not know.
                PeerId id = mNextPeer++;
                event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                // Entered before the core hears of the peer, so that a reply sent from inside
                // PeerConnected() finds it.
                mPeers[id] = event.peer;
                mCore.PeerConnected(id, Now());
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(event.peer->data));
                if (id) mCore.Receive(id, event.packet->data, event.packet->dataLength, Now());
                // A received packet is ours to free, even when its peer is ignored. The core's
                // pointer into it is therefore good only during Receive().
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(event.peer->data));
                if (id) {
                    mCore.PeerDisconnected(id);
                    mPeers.erase(id);
                }
                event.peer->data = nullptr;
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
        got = enet_host_check_events(mHost, &event);
    }
    double now = Now();
    // Both deadlines start at 0, so the first pass refreshes and ticks at once. The next is
    // counted from now, so a late pass causes no burst: with 0.05 s ticks, one due at 1.000 and
    // run at 1.004 is followed by one at 1.054.
    if (mDirectory && now >= mNextRefresh) {
        mCore.RefreshDirectory();
        mNextRefresh = now + mRefreshSeconds;
    }
    if (now >= mNextTick) {
        mCore.Tick();
        mNextTick = now + mConfig.tickSeconds;
    }
    // Sends what the events and the tick queued now, not on the next pass.
    enet_host_flush(mHost);
}

void RoomServer::Run() {
    while (!mStop) Service(5);
}

void RoomServer::Send(PeerId peer, const std::vector<uint8_t>& message, wire::Channel channel) {
    auto it = mPeers.find(peer);
    if (it == mPeers.end()) return;
    enet_uint32 flags = channel == wire::Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    // ENet copies the bytes, so the caller keeps its buffer. The packet passes to ENet only when
    // the send succeeds; otherwise it is freed here.
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), flags);
    if (enet_peer_send(it->second, static_cast<enet_uint8>(channel), packet) != 0) enet_packet_destroy(packet);
}

// Called by the core, possibly from within Receive(). Erasing the entry makes later sends to this
// id do nothing, while ENet still delivers what was queued before.
void RoomServer::Disconnect(PeerId peer) {
    auto it = mPeers.find(peer);
    if (it == mPeers.end()) return;
    // The rules have already dropped the peer; ENet tells it after the queued packets, and its later events are
    // ignored.
    it->second->data = nullptr;
    enet_peer_disconnect_later(it->second, 1);
    mPeers.erase(it);
}

}  // namespace bw::room
