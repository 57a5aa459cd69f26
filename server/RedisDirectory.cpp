/*
 * Lets several room servers share one list of rooms through Redis. A script checks and takes a
 * room's key in one step, and a sorted set per pool lists rooms with space, scored by when the
 * entry lapses. One lifetime governs both, so Refresh has to run well within it. When Redis fails,
 * calls warn and give an answer that lets this server carry on by itself.
 */
#include "server/RedisDirectory.h"

#include <chrono>
#include <cstdio>

namespace bw::room {

namespace {

// Takes the key when it is free or already this server's, and says who holds it.
constexpr const char* cClaim =
    "local v = redis.call('GET', KEYS[1]) "
    "if (not v) or v == ARGV[1] then redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2]) return ARGV[1] end "
    "return v";
// Drops the key only when it is still this server's.
constexpr const char* cRelease = "if redis.call('GET', KEYS[1]) == ARGV[1] then redis.call('DEL', KEYS[1]) end "
                                 "redis.call('ZREM', KEYS[2], ARGV[2]) return 1";

// Scores are compared between servers, so this needs the wall clock, as a steady clock has no
// shared epoch. The servers' clocks must agree to well within the lifetime.
long long WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A pool is free text with a line break between its parts; keys take it length-prefixed, so no pool and name
// pair can stand for another.
std::string Part(const std::string& s) { return std::to_string(s.size()) + ":" + s; }

std::string Member(const std::string& self, const std::string& name) { return self + "\n" + name; }

}  // namespace

RedisDirectory::RedisDirectory(std::string redisHost, uint16_t redisPort, std::string self, double ttlSeconds)
    : mRedis(std::move(redisHost), redisPort), mSelf(std::move(self)),
      mTtlMs(static_cast<long long>(ttlSeconds * 1000)) {}

// Pool "ab" with name "c" ends in "2:ab1:c", while pool "a" with name "bc" ends in "1:a2:bc".
std::string RedisDirectory::RoomKey(const std::string& pool, const std::string& name) {
    return "bw:room:" + Part(pool) + Part(name);
}
std::string RedisDirectory::SpaceKey(const std::string& pool) { return "bw:space:" + Part(pool); }
std::string RedisDirectory::ServerKey(const std::string& address) { return "bw:server:" + address; }

// Prints once per outage: the flag stays set until a claim or a refresh succeeds.
void RedisDirectory::Warn(const std::string& what) {
    if (mWarned) return;
    mWarned = true;
    std::fprintf(stderr, "roomd: the room directory cannot be reached (%s); serving rooms here alone\n", what.c_str());
}

std::vector<std::string> RedisDirectory::ClaimCommand(const std::string& pool, const std::string& name) const {
    return {"EVAL", cClaim, "1", RoomKey(pool, name), mSelf, std::to_string(mTtlMs)};
}

// With a lifetime of 5000 ms, an entry written at 1000000 scores 1005000 and drops out of searches
// after that. A full room is removed at once instead.
std::vector<std::string> RedisDirectory::SpaceCommand(const Room& room, long long now) const {
    if (room.players < room.maxPlayers)
        return {"ZADD", SpaceKey(room.pool), std::to_string(now + mTtlMs), Member(mSelf, room.name)};
    return {"ZREM", SpaceKey(room.pool), Member(mSelf, room.name)};
}

std::string RedisDirectory::Claim(const std::string& pool, const std::string& name) {
    auto reply = mRedis.Command(ClaimCommand(pool, name));
    // No reply or a script error counts as a won claim, so rooms can still be made here.
    if (!reply || !reply->IsString()) {
        Warn(reply ? reply->text : mRedis.LastError());
        return mSelf;
    }
    mWarned = false;
    return reply->text;
}

void RedisDirectory::Release(const std::string& pool, const std::string& name) {
    // The set entry carries this server's address, so it can go even when the key now belongs to
    // another server.
    auto reply =
        mRedis.Command({"EVAL", cRelease, "2", RoomKey(pool, name), SpaceKey(pool), mSelf, Member(mSelf, name)});
    if (!reply) Warn(mRedis.LastError());
}

std::optional<std::pair<std::string, std::string>> RedisDirectory::FindSpace(const std::string& pool) {
    const long long now = WallMs();
    auto reply = mRedis.Command({"ZRANGEBYSCORE", SpaceKey(pool), std::to_string(now), "+inf", "LIMIT", "0", "32"});
    if (!reply || reply->type != RedisReply::Type::Array) {
        Warn(reply ? reply->text : mRedis.LastError());
        return std::nullopt;
    }
    for (const RedisReply& e : reply->elements) {
        if (!e.IsString()) continue;
        auto cut = e.text.find('\n');
        if (cut == std::string::npos) continue;
        std::string server = e.text.substr(0, cut);
        // RoomCore asks after finding no space in its own rooms, so an entry of this server is out
        // of date.
        if (server == mSelf) continue;
        return std::make_pair(server, e.text.substr(cut + 1));
    }
    return std::nullopt;
}

void RedisDirectory::Update(const Room& room) {
    if (!mRedis.Command(SpaceCommand(room, WallMs()))) Warn(mRedis.LastError());
}

void RedisDirectory::Refresh(const std::vector<Room>& rooms) {
    const long long now = WallMs();
    std::vector<std::vector<std::string>> commands;
    commands.push_back({"SET", ServerKey(mSelf), std::to_string(rooms.size()), "PX", std::to_string(mTtlMs)});
    std::vector<std::string> pools;
    for (const Room& room : rooms) {
        commands.push_back(ClaimCommand(room.pool, room.name));
        commands.push_back(SpaceCommand(room, now));
        // Comparing with the last pool is enough when rooms come grouped by pool, as RoomCore
        // sends them.
        if (pools.empty() || pools.back() != room.pool) pools.push_back(room.pool);
    }
    // Lapsed entries (of servers that stopped) go from the sets this server uses.
    std::string before = "(";  // an exclusive bound: scores below now
    before += std::to_string(now);
    for (const std::string& pool : pools) commands.push_back({"ZREMRANGEBYSCORE", SpaceKey(pool), "-inf", before});
    auto replies = mRedis.Pipeline(commands);
    if (!replies) {
        Warn(mRedis.LastError());
        return;
    }
    mWarned = false;
    for (size_t i = 0; i < rooms.size(); ++i) {
        // Reply 0 answers the SET, then each room has two, its claim first: room 2 is at 1 + 2 * 2
        // = 5. Another command per room would change this stride.
        const RedisReply& claim = (*replies)[1 + 2 * i];
        if (claim.IsString() && claim.text != mSelf)
            std::fprintf(stderr, "roomd: room %s is held by %s as well\n", rooms[i].name.c_str(), claim.text.c_str());
    }
}

}  // namespace bw::room
