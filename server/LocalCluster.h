#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bw::room {

// Room servers sharing a directory on this machine, for tests and benchmarks: a redis-server and roomd
// processes on the loopback address, each on a port of its own, all stopped when this ends.
class LocalCluster {
  public:
    LocalCluster() = default;
    ~LocalCluster();
    LocalCluster(const LocalCluster&) = delete;
    LocalCluster& operator=(const LocalCluster&) = delete;

    // Starts redis-server (from PATH) on a free loopback port and waits until it answers.
    bool StartRedis(std::string* error);
    uint16_t RedisPort() const { return mRedisPort; }

    // Starts a roomd using the directory (without StartRedis, one that cannot be reached); its address
    // ("127.0.0.1:PORT") from its first line of output.
    bool StartRoomd(const std::string& roomdPath, double ttlSeconds, std::string* address, std::string* error,
                    const std::vector<std::string>& extraArgs = {});
    // Kills a roomd at once (SIGKILL: no goodbye to the directory), by its start order.
    void KillRoomd(size_t index);
    size_t RoomdCount() const { return mRoomd.size(); }
    pid_t RoomdPid(size_t index) const { return index < mRoomd.size() ? mRoomd[index].pid : -1; }

    // A TCP port on 127.0.0.1 that nothing listened on a moment ago.
    static uint16_t FreeTcpPort();

  private:
    struct Process {
        pid_t pid = -1;
        int output = -1;  // kept open, so the process can still write its last lines
    };
    static void Stop(Process& p, int signal);
    Process mRedis;
    uint16_t mRedisPort = 0;
    std::vector<Process> mRoomd;
};

}  // namespace bw::room
