/*
 * Runs the game rooms: it turns messages from peers into changes of room state and into messages
 * for the other players. Receive applies the rate, size and header checks, then Handle reads and
 * validates the fields before acting on them. A peer points at its room and the room maps actor
 * numbers back to peer ids, and Join and Leave keep the two in step, so a peer has to leave before
 * its entry is erased. View states are not relayed at once but wait in the room until Tick sends
 * them.
 */
#include "server/RoomCore.h"

#include "server/RoomDirectory.h"

#include <algorithm>
#include <cstdio>

namespace bw::room {

using wire::Kind;
using wire::Reader;
using wire::Writer;

RoomCore::RoomCore(Transport& transport, ServerLimits limits) : mTransport(transport), mLimits(limits) {}

// The entry is reset in full, so an id used before starts without a hello, a room or offences, and
// with a full bucket.
void RoomCore::PeerConnected(PeerId peer, double now) {
    Peer& p = mPeers[peer];
    p = Peer{};
    p.tokens = mLimits.burst;
    p.lastRefill = now;
}

// An id already forgotten after a cut-off returns early. Leave comes before the erase because it
// reads the peer's room and actor.
void RoomCore::PeerDisconnected(PeerId peer) {
    auto it = mPeers.find(peer);
    if (it == mPeers.end()) return;
    Leave(peer, it->second);
    mPeers.erase(it);
}

// The key must be built as PoolOf builds it. Leave erases a room with its last player, so an
// existing room reports at least 1.
int RoomCore::PlayersIn(const std::string& appId, const std::string& version, const std::string& name) const {
    auto pool = mPools.find(appId + '\n' + version);
    if (pool == mPools.end()) return -1;
    auto room = pool->second.find(name);
    return room == pool->second.end() ? -1 : static_cast<int>(room->second->players.size());
}

// At 200 messages per second, an empty bucket regains 2 tokens in 0.01 s, and a long silence fills
// it no further than the burst. A clock that stands still or steps back adds nothing.
bool RoomCore::TakeToken(Peer& p, double now) {
    double elapsed = now - p.lastRefill;
    if (elapsed > 0) {
        p.tokens = std::min(mLimits.burst, p.tokens + elapsed * mLimits.messagesPerSecond);
        p.lastRefill = now;
    }
    if (p.tokens < 1) return false;
    p.tokens -= 1;
    return true;
}

// Counts both kinds of offence towards one limit; with a limit of 8, the eighth cuts the peer off.
// The cut flag keeps the count and the disconnect from happening twice. The peer's entry is not
// erased here, because the callers still hold a reference to it.
void RoomCore::Offence(PeerId id, Peer& p, bool malformed, const std::string& why) {
    (malformed ? mStats.malformed : mStats.forbidden)++;
    (void)why;
    if (++p.offences >= mLimits.offenceLimit && !p.cut) {
        p.cut = true;
        mStats.cutOff++;
        Leave(id, p);
        mTransport.Disconnect(id);
    }
}

void RoomCore::Receive(PeerId id, const uint8_t* data, size_t size, double now) {
    auto it = mPeers.find(id);
    if (it == mPeers.end()) return;
    Peer& p = it->second;
    mStats.received++;
    // The token is taken before the size check and the parsing, so a flooding peer costs little
    // work.
    if (!TakeToken(p, now)) {
        mStats.rateDropped++;
        // This count does not go down while the peer stays connected. With a limit of 400, the
        // 401st dropped message cuts it off.
        if (++p.flood > mLimits.floodLimit) {
            mStats.cutOff++;
            Leave(id, p);
            mTransport.Disconnect(id);
            // The erase ends the life of p, so nothing may use it after this.
            mPeers.erase(id);
        }
        return;
    }
    if (size > mLimits.maxMessageBytes) {
        mStats.oversized++;
        Offence(id, p, true, "oversized");
        return;
    }
    Reader r(data, size);
    auto kind = r.Header();
    if (!kind)
        Offence(id, p, true, r.Error());
    else
        Handle(id, p, r, *kind, now);
    // A peer cut off for this message is already out of its room; forget it (the transport drops its events).
    if (p.cut) mPeers.erase(id);
}

// Counts per recipient: one event sent to five players adds 5 to the relayed count.
void RoomCore::Send(PeerId id, const std::vector<uint8_t>& m, wire::Channel c) {
    mStats.relayed++;
    mTransport.Send(id, m, c);
}

// Actor numbers start at 1, so the default exception of 0 leaves nobody out.
void RoomCore::SendRoom(Room& room, const std::vector<uint8_t>& m, int32_t exceptActor) {
    for (auto& [actor, peer] : room.players)
        if (actor != exceptActor) Send(peer, m);
}

// The pointer is good until Leave erases the room with its last player.
RoomCore::Room* RoomCore::Find(const Peer& p, const std::string& name) {
    auto pool = mPools.find(PoolOf(p));
    if (pool == mPools.end()) return nullptr;
    auto room = pool->second.find(name);
    return room == pool->second.end() ? nullptr : room->second.get();
}

// The directory is not owned and must outlive its use here. Rooms that exist already are first
// claimed by the next RefreshDirectory.
void RoomCore::SetDirectory(RoomDirectory* directory, std::string roomPrefix) {
    mDirectory = directory;
    mRoomPrefix = std::move(roomPrefix);
}

void RoomCore::Publish(const Room& room) {
    if (mDirectory) mDirectory->Update({room.pool, room.name, static_cast<int>(room.players.size()), room.maxPlayers});
}

// Walking the pool map gives rooms grouped by pool, which lets RedisDirectory::Refresh trim each
// pool's set once.
void RoomCore::RefreshDirectory() {
    if (!mDirectory) return;
    std::vector<RoomDirectory::Room> rooms;
    for (auto& [pool, named] : mPools)
        for (auto& [name, room] : named)
            rooms.push_back({room->pool, room->name, static_cast<int>(room->players.size()), room->maxPlayers});
    mDirectory->Refresh(rooms);
}

// Sends the address alone, without a room name. The peer stays connected here and in no room.
void RoomCore::Redirect(PeerId id, const std::string& address) {
    mStats.redirected++;
    Writer w(Kind::Redirect);
    w.Str(address);
    Send(id, w.Data());
}

// A caller that passes a name must have checked that it is free here and claimed it, since the map
// entry is simply assigned. Join has to follow, because an empty room is removed only when a last
// player leaves it.
RoomCore::Room* RoomCore::Create(Peer& p, std::string name, uint8_t maxPlayers) {
    auto& pool = mPools[PoolOf(p)];
    if (name.empty()) {
        // A name no room here has, and (with a directory) none elsewhere: the claim settles it.
        for (int tries = 0;; ++tries) {
            name = mRoomPrefix + std::to_string(++mRoomSerial);
            if (pool.count(name)) continue;
            // Each claim can block on the network, so after eight tries a name that is free here
            // is taken without asking. An unreachable directory answers with this server's own
            // address, which ends the loop at once.
            if (!mDirectory || tries >= 8 || mDirectory->Claim(PoolOf(p), name) == mDirectory->Self()) break;
        }
    }
    auto room = std::make_unique<Room>();
    room->pool = PoolOf(p);
    room->name = name;
    room->maxPlayers = maxPlayers == 0 ? mLimits.defaultMaxPlayers : maxPlayers;
    Room* raw = room.get();
    pool[name] = std::move(room);
    mRoomCount++;
    return raw;
}

// Expects a peer that is in no room and a room with space; the callers check both. Actor numbers
// are not reused within a room, so a newcomer cannot inherit the views or buffered calls of
// someone who left.
void RoomCore::Join(PeerId id, Peer& p, Room& room, double now) {
    p.room = &room;
    p.actor = room.nextActor++;
    p.props.clear();
    // Entered before Joined is written, so the player list includes the newcomer.
    room.players[p.actor] = id;
    if (room.master == 0) room.master = p.actor;

    Writer w(Kind::Joined);
    w.Str(room.name);
    w.U8(room.maxPlayers);
    w.I32(p.actor);
    w.I32(room.master);
    w.F64(now);
    w.Props(room.props);
    w.U16(static_cast<uint16_t>(room.players.size()));
    for (auto& [actor, peer] : room.players) {
        const Peer& other = mPeers[peer];
        w.Player({actor, other.nick, other.props});
    }
    Send(id, w.Data());
    // The buffer follows Joined, so the client knows the room and its players before events that
    // refer to them. It is replayed in stored order.
    for (const Buffered& b : room.buffer) Send(id, b.message);

    Writer joined(Kind::PlayerJoined);
    joined.Player({p.actor, p.nick, p.props});
    // The newcomer is left out, having found itself in the Joined list.
    SendRoom(room, joined.Data(), p.actor);
    Publish(room);
}

// Takes the peer out of its room and does nothing if it has none, so the disconnect and cut-off
// paths can call it freely. The room may be destroyed here, so callers must not use a reference to
// it afterwards.
void RoomCore::Leave(PeerId id, Peer& p) {
    (void)id;
    Room* room = p.room;
    if (!room) return;
    int32_t actor = p.actor;
    p.room = nullptr;
    p.actor = 0;
    p.props.clear();
    room->players.erase(actor);
    // Later joiners must not be shown objects or calls of a player who is gone.
    room->buffer.erase(std::remove_if(room->buffer.begin(), room->buffer.end(),
                                      [actor](const Buffered& b) { return b.owner == actor; }),
                       room->buffer.end());
    for (auto it = room->views.begin(); it != room->views.end();) {
        if (it->second == actor) {
            // An update still waiting for the view goes too, or the next Tick would send state for
            // an object without an owner.
            room->pending.erase(it->first);
            it = room->views.erase(it);
        } else {
            ++it;
        }
    }
    if (room->players.empty()) {
        auto pool = mPools.find(room->pool);
        // Release reads the pool and name from the room, so it has to come before the erase that
        // destroys it.
        if (mDirectory) mDirectory->Release(room->pool, room->name);
        pool->second.erase(room->name);
        if (pool->second.empty()) mPools.erase(pool);
        mRoomCount--;
        return;
    }
    Publish(*room);
    Writer left(Kind::PlayerLeft);
    left.I32(actor);
    SendRoom(*room, left.Data());
    if (room->master == actor) {
        // The map is ordered by actor number, so the longest-present player takes over: if 1
        // leaves 1, 2 and 5, the new master is 2.
        room->master = room->players.begin()->first;
        Writer m(Kind::MasterChanged);
        m.I32(room->master);
        SendRoom(*room, m.Data());
    }
}

// Each case reads its whole message first and calls finish, which refuses both a failed read and
// leftover bytes, so a broken message changes nothing. After that, "bad" marks content that is
// invalid in itself and "forbidden" marks a request the peer's situation does not allow.
void RoomCore::Handle(PeerId id, Peer& p, Reader& r, Kind kind, double now) {
    auto bad = [&](const std::string& why) { Offence(id, p, true, why); };
    auto forbidden = [&](const std::string& why) { Offence(id, p, false, why); };
    auto finish = [&]() {
        if (!r.End()) {
            bad(r.Ok() ? "trailing bytes" : r.Error());
            return false;
        }
        return true;
    };
    if (kind != Kind::Hello && !p.hello) {
        // The range test relies on the order of the Kind values: kinds a client may send have to
        // lie between JoinRandom and State to count as known here.
        if (kind == Kind::Ping || (kind >= Kind::JoinRandom && kind <= Kind::State))
            forbidden("before hello");
        else
            bad("unknown kind");
        return;
    }
    switch (kind) {
        case Kind::Hello: {
            std::string appId = r.Str(wire::MaxNameBytes);
            std::string version = r.Str(wire::MaxNameBytes);
            std::string nick = r.Str(wire::MaxNameBytes);
            if (!finish()) return;
            // Hello fixes the peer's pool. A change later would make PoolOf disagree with the pool
            // of the room the peer is in.
            if (p.hello) return forbidden("second hello");
            if (!wire::IsCleanText(appId) || !wire::IsCleanText(version) || !wire::IsCleanText(nick))
                return bad("control characters in hello");
            p.hello = true;
            p.appId = std::move(appId);
            p.version = std::move(version);
            p.nick = std::move(nick);
            Writer w(Kind::Welcome);
            w.F64(now);
            Send(id, w.Data());
            return;
        }
        case Kind::Ping: {
            double clientTime = r.F64();
            if (!finish()) return;
            Writer w(Kind::Pong);
            // Returning the client's own time lets it measure the round trip without the server
            // keeping anything.
            w.F64(clientTime);
            w.F64(now);
            Send(id, w.Data());
            return;
        }
        case Kind::JoinRandom: {
            if (!finish()) return;
            if (p.room) return forbidden("already in a room");
            Room* best = nullptr;
            auto pool = mPools.find(PoolOf(p));
            if (pool != mPools.end()) {
                // Fill the fullest room with space first, so players meet rather than spreading out.
                for (auto& [name, room] : pool->second) {
                    if (room->players.size() >= room->maxPlayers) continue;
                    // The strict comparison keeps the first name in map order on a tie. With 3, 7
                    // and 10 players and room for 10, the room with 7 wins.
                    if (!best || room->players.size() > best->players.size()) best = room.get();
                }
            }
            if (!best && mDirectory) {
                // None here: a room with space on another server, when there is one.
                if (auto space = mDirectory->FindSpace(PoolOf(p))) return Redirect(id, space->first);
            }
            if (!best) {
                Send(id, Writer(Kind::JoinRandomFailed).Data());
                return;
            }
            Join(id, p, *best, now);
            return;
        }
        case Kind::CreateRoom:
        case Kind::JoinOrCreate: {
            std::string name = r.Str(wire::MaxNameBytes);
            uint8_t maxPlayers = r.U8();
            if (!finish()) return;
            if (!wire::IsCleanText(name)) return bad("control characters in room name");
            if (p.room) return forbidden("already in a room");
            // These refusals are ordinary outcomes, such as two players picking one name, so they
            // are answered and not counted as offences.
            auto fail = [&](const char* why) {
                Writer w(Kind::JoinFailed);
                w.Str(why);
                Send(id, w.Data());
            };
            Room* room = name.empty() ? nullptr : Find(p, name);
            if (kind == Kind::CreateRoom) {
                if (room) return fail("a room of that name exists");
            } else if (name.empty()) {
                return fail("no room name");
            }
            if (room && room->players.size() >= room->maxPlayers) return fail("the room is full");
            // A room found here needs no new claim, and an unnamed one is claimed inside Create.
            if (!room && mDirectory && !name.empty()) {
                // Another server may hold it; else this one takes it.
                const std::string holder = mDirectory->Claim(PoolOf(p), name);
                if (holder != mDirectory->Self()) {
                    if (kind == Kind::CreateRoom) return fail("a room of that name exists");
                    return Redirect(id, holder);
                }
            }
            if (!room) room = Create(p, name, maxPlayers);
            Join(id, p, *room, now);
            return;
        }
        case Kind::LeaveRoom: {
            if (!finish()) return;
            if (!p.room) return forbidden("not in a room");
            Leave(id, p);
            // By now the leaver is out of the room's player list, so it gets this answer and not
            // the PlayerLeft event.
            Send(id, Writer(Kind::Left).Data());
            return;
        }
        case Kind::SetNick: {
            std::string nick = r.Str(wire::MaxNameBytes);
            if (!finish()) return;
            if (!wire::IsCleanText(nick)) return bad("control characters in nick name");
            p.nick = nick;
            // The nick is stored outside a room too, since Join later sends it to the other
            // players. Inside one, the sender also receives the change.
            if (p.room) {
                Writer w(Kind::NickChanged);
                w.I32(p.actor);
                w.Str(nick);
                SendRoom(*p.room, w.Data());
            }
            return;
        }
        case Kind::SetRoomProps: {
            wire::Table changes = r.Props();
            if (!finish()) return;
            if (!p.room) return forbidden("not in a room");
            for (auto& [key, value] : changes) {
                // An empty value deletes the key. The changes are relayed with their empty values,
                // so clients can delete the same keys.
                if (std::holds_alternative<std::monostate>(value))
                    p.room->props.erase(key);
                else
                    p.room->props[key] = value;
            }
            if (p.room->props.size() > wire::MaxListItems) {
                // Too many keys for a Joined message: undo the additions, keep the room readable.
                for (auto& [key, value] : changes) p.room->props.erase(key);
                return forbidden("too many room properties");
            }
            Writer w(Kind::RoomPropsChanged);
            w.I32(p.actor);
            w.Props(changes);
            SendRoom(*p.room, w.Data());
            return;
        }
        case Kind::SetPlayerProps: {
            int32_t actor = r.I32();
            wire::Table changes = r.Props();
            if (!finish()) return;
            if (!p.room) return forbidden("not in a room");
            // The message names an actor, but a player may change only its own properties.
            if (actor != p.actor) return forbidden("another player's properties");
            for (auto& [key, value] : changes) {
                if (std::holds_alternative<std::monostate>(value))
                    p.props.erase(key);
                else
                    p.props[key] = value;
            }
            // Other players' properties travel in the Joined message as well, so the same bound
            // applies.
            if (p.props.size() > wire::MaxListItems) {
                for (auto& [key, value] : changes) p.props.erase(key);
                return forbidden("too many player properties");
            }
            Writer w(Kind::PlayerPropsChanged);
            w.I32(p.actor);
            w.Props(changes);
            SendRoom(*p.room, w.Data());
            return;
        }
        case Kind::Rpc: {
            uint32_t view = r.U32();
            std::string method = r.Str(wire::MaxNameBytes);
            uint8_t target = r.U8();
            bool buffered = r.Bool();
            uint16_t count = r.U16();
            // The failure stops the loop below before its first read and makes finish refuse the
            // message.
            if (count > wire::MaxListItems) r.Fail("too many arguments");
            std::vector<std::string> args;
            for (uint16_t i = 0; i < count && r.Ok(); ++i) args.push_back(r.Str(wire::MaxTextBytes));
            if (!finish()) return;
            if (method.empty() || !wire::IsCleanText(method)) return bad("bad method name");
            // Checked while still a plain number, so the cast further down yields a target up to
            // MasterClient.
            if (target > static_cast<uint8_t>(wire::RpcTarget::MasterClient)) return bad("unknown rpc target");
            if (!p.room) return forbidden("not in a room");
            Room& room = *p.room;
            // A call can cross with its owner's departure, so it is dropped without counting as an
            // offence. Ids below ViewsPerActor belong to no actor and pass without being
            // registered.
            if (view >= wire::ViewsPerActor && !room.views.count(view)) return;  // its owner left: nothing to address
            if (buffered) {
                // The newest buffered call of a method on a view replaces the one before: a joiner needs the latest
                // (a coin put back, a pet's emoticon), and a room that plays for hours keeps a bounded buffer.
                auto same = std::find_if(room.buffer.begin(), room.buffer.end(), [&](const Buffered& b) {
                    return b.kind == Kind::RpcEvent && b.view == view && b.method == method;
                });
                if (same != room.buffer.end()) room.buffer.erase(same);
            }
            // Tested after the older call was removed, so a full buffer still takes a replacement:
            // 4096 entries drop to 4095 and the new one fits.
            if (buffered && room.buffer.size() >= mLimits.maxBufferedPerRoom) return forbidden("room buffer full");
            Writer w(Kind::RpcEvent);
            w.I32(p.actor);
            w.U32(view);
            w.Str(method);
            w.U16(count);
            for (auto& a : args) w.Str(a);
            auto t = static_cast<wire::RpcTarget>(target);
            if (t == wire::RpcTarget::MasterClient) {
                auto m = room.players.find(room.master);
                if (m != room.players.end()) Send(m->second, w.Data());
            } else {
                // Others leaves out the sender; the remaining target passes 0, so the sender gets
                // its own call back.
                SendRoom(room, w.Data(), t == wire::RpcTarget::Others ? p.actor : 0);
            }
            // Take hands over the writer's bytes, so this must come after the sends.
            if (buffered) room.buffer.push_back({p.actor, w.Take(), Kind::RpcEvent, view, method});
            return;
        }
        case Kind::Instantiate: {
            std::string templ = r.Str(wire::MaxNameBytes);
            uint8_t group = r.U8();
            wire::Vec3 pos = r.V3();
            wire::Quat rot = r.Q();
            uint16_t count = r.U16();
            if (count == 0 || count > 16) r.Fail("view id count");
            std::vector<uint32_t> views;
            for (uint16_t i = 0; i < count && r.Ok(); ++i) views.push_back(r.U32());
            if (!finish()) return;
            if (templ.empty() || !wire::IsCleanText(templ)) return bad("bad template name");
            if (!p.room) return forbidden("not in a room");
            Room& room = *p.room;
            // Ids are split into blocks by actor: actor 3 may use 3 * ViewsPerActor + 1 up to 4 *
            // ViewsPerActor - 1. Clients can therefore choose ids without asking the server and
            // not collide.
            for (uint32_t v : views)
                if (v / wire::ViewsPerActor != static_cast<uint32_t>(p.actor) || v % wire::ViewsPerActor == 0 ||
                    room.views.count(v))
                    return forbidden("view id not the sender's or in use");
            // Checked before the views are registered, so a refusal leaves no view behind without
            // its event.
            if (room.buffer.size() >= mLimits.maxBufferedPerRoom) return forbidden("room buffer full");
            for (uint32_t v : views) room.views[v] = p.actor;
            Writer w(Kind::InstantiateEvent);
            w.I32(p.actor);
            w.Str(templ);
            w.U8(group);
            w.V3(pos);
            w.Q(rot);
            w.U16(count);
            for (uint32_t v : views) w.U32(v);
            SendRoom(room, w.Data(), p.actor);
            // Kept for later joiners until the owner leaves.
            room.buffer.push_back({p.actor, w.Take(), Kind::InstantiateEvent, 0, {}});
            return;
        }
        case Kind::State: {
            uint32_t view = r.U32();
            std::string data = r.Str(wire::MaxStateBytes);
            if (!finish()) return;
            if (!p.room) return forbidden("not in a room");
            auto owner = p.room->views.find(view);
            if (owner == p.room->views.end() || owner->second != p.actor)
                return forbidden("state for a view it does not own");
            // Overwrites an update still waiting for the same view, so however often a client
            // sends, one state per view goes out at the next Tick.
            p.room->pending[view] = {p.actor, std::move(data)};
            return;
        }
        default: return bad("unknown kind " + std::to_string(static_cast<int>(kind)));
    }
}

void RoomCore::Tick() {
    // One unreliable batch per recipient, holding the latest update of every view but its own, split to stay
    // under a datagram.
    constexpr size_t batchBytes = 1100;
    for (auto& [poolName, pool] : mPools) {
        for (auto& [name, room] : pool) {
            if (room->pending.empty()) continue;
            for (auto& [actor, peerOfActor] : room->players) {
                PeerId peer = peerOfActor;  // a plain local: lambdas cannot capture structured bindings in C++20
                std::vector<uint8_t> body;
                uint16_t count = 0;
                // Sends what has been gathered and starts over. The count goes before the items
                // but is known only at the end, so the body is built separately and appended.
                auto flush = [&]() {
                    if (count == 0) return;
                    Writer out(Kind::StateBatch);
                    out.U16(count);
                    std::vector<uint8_t> m = out.Take();
                    m.insert(m.end(), body.begin(), body.end());
                    Send(peer, m, wire::Channel::State);
                    body.clear();
                    count = 0;
                };
                for (auto& [view, state] : room->pending) {
                    if (state.sender == actor) continue;
                    // The 8 leaves room for the view id and the length: 600 bytes gathered plus a
                    // state of 500 makes 1108, so the batch goes out first. A state too big for
                    // the limit travels in a batch of its own.
                    if (body.size() + state.data.size() + 8 > batchBytes) flush();
                    Writer item(Kind::StateBatch);
                    item.U32(view);
                    item.Str(state.data);
                    const auto& d = item.Data();
                    // The writer is used just to encode one item, so the two header bytes it
                    // starts with are skipped.
                    body.insert(body.end(), d.begin() + 2, d.end());
                    count++;
                }
                flush();
            }
            // Cleared after the loop over players, because each recipient's batches are built from
            // the same set.
            room->pending.clear();
        }
    }
}

}  // namespace bw::room
