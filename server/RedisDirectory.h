#pragma once

#include "server/Redis.h"
#include "server/RoomDirectory.h"

#include <string>

namespace bw::room {

// The room directory in Redis. Each room is a key naming its server, written only while no other server holds
// it and kept alive by its server's refresh; each pool has a sorted set of its rooms with space, scored by when
// the entry lapses. Entries of a server that stops refreshing (a crash, a cut cable) lapse after `ttlSeconds`,
// so its rooms vanish from the directory and can be made again elsewhere. Nothing else is shared.
class RedisDirectory : public RoomDirectory {
  public:
    RedisDirectory(std::string redisHost, uint16_t redisPort, std::string self, double ttlSeconds = 5.0);

    const std::string& Self() const override { return mSelf; }
    std::string Claim(const std::string& pool, const std::string& name) override;
    void Release(const std::string& pool, const std::string& name) override;
    std::optional<std::pair<std::string, std::string>> FindSpace(const std::string& pool) override;
    void Update(const Room& room) override;
    void Refresh(const std::vector<Room>& rooms) override;

    // The directory's keys, for tests and tools.
    static std::string RoomKey(const std::string& pool, const std::string& name);
    static std::string SpaceKey(const std::string& pool);
    static std::string ServerKey(const std::string& address);
    RedisClient& Client() { return mRedis; }

  private:
    std::vector<std::string> ClaimCommand(const std::string& pool, const std::string& name) const;
    std::vector<std::string> SpaceCommand(const Room& room, long long now) const;
    void Warn(const std::string& what);

    RedisClient mRedis;
    std::string mSelf;
    long long mTtlMs;
    bool mWarned = false;
};

}  // namespace bw::room
