/*
 * Starts child processes on the loopback address, waits until each proves it is ready, and ends
 * and reaps them. Redis is ready when it answers a PING, a roomd when its first output line names
 * its address. Both starts go through Spawn, and every way out of a child's life goes through
 * Stop. StartRedis has to come before StartRoomd for the servers to share a directory, because the
 * port it stores is passed on their command line.
 */
#include "server/LocalCluster.h"

#include "server/Redis.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace bw::room {

namespace {

// Returns the child's pid, or -1 when it could not be started. With a descriptor of 0 or more the
// child's standard output goes there; with -1 it goes to /dev/null.
pid_t Spawn(const std::vector<std::string>& args, int stdoutFd) {
    std::vector<char*> argv;
    // The pointers refer into args, which therefore has to stay alive and unchanged until the
    // spawn call returns.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns an error number directly instead of setting errno, and looks the
    // program up in PATH when its name has no slash.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

LocalCluster::~LocalCluster() {
    // The room servers go first, so Redis is still running while they shut down.
    for (Process& p : mRoomd) Stop(p, SIGTERM);
    Stop(mRedis, SIGTERM);
}

void LocalCluster::Stop(Process& p, int signal) {
    // This guard matters: kill with pid -1 would signal every process we may signal, and 0 our
    // whole process group. It also makes a second Stop harmless.
    if (p.pid <= 0) {
        if (p.output >= 0) ::close(p.output);
        p.output = -1;
        return;
    }
    ::kill(p.pid, signal);
    // Waiting reaps the child, so no zombie is left and its pid is finished with before the field
    // is reset.
    int status = 0;
    ::waitpid(p.pid, &status, 0);
    p.pid = -1;
    if (p.output >= 0) ::close(p.output);
    p.output = -1;
}

uint16_t LocalCluster::FreeTcpPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 makes the kernel choose a free port, which getsockname then reads back.
    // The result is 0 if any step fails.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

bool LocalCluster::StartRedis(std::string* error) {
    // Another process can take the port between FreeTcpPort closing it and Redis binding it, so up
    // to five ports are tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const uint16_t port = FreeTcpPort();
        if (port == 0) continue;
        Process p;
        p.pid = Spawn({"redis-server", "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "",
                       "--appendonly", "no", "--protected-mode", "yes"},
                      -1);
        if (p.pid <= 0) {
            if (error) *error = "cannot start redis-server (is it installed? scripts/install-deps installs it)";
            return false;
        }
        // Up when it answers; gone early when the port was taken after all (try another).
        RedisClient probe("127.0.0.1", port, 0.5);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool up = false;
        while (std::chrono::steady_clock::now() < end) {
            // While Redis is starting, a refused connection yields no reply, and the next round
            // connects afresh.
            auto reply = probe.Command({"PING"});
            if (reply && reply->text == "PONG") {
                up = true;
                break;
            }
            int status = 0;
            // WNOHANG gives 0 while the child runs. Once it returns the pid the child is already
            // reaped, so the pid is cleared to keep Stop from signalling it.
            if (::waitpid(p.pid, &status, WNOHANG) == p.pid) {
                p.pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (up) {
            mRedis = p;
            mRedisPort = port;
            return true;
        }
        Stop(p, SIGKILL);
    }
    if (error) *error = "redis-server did not come up on a loopback port";
    return false;
}

bool LocalCluster::StartRoomd(const std::string& roomdPath, double ttlSeconds, std::string* address, std::string* error,
                              const std::vector<std::string>& extraArgs) {
    int fds[2];
    if (::pipe(fds) != 0) {
        if (error) *error = "cannot make a pipe";
        return false;
    }
    // Without StartRedis: a port where nothing listens (a directory that cannot be reached).
    const uint16_t redis = mRedisPort ? mRedisPort : FreeTcpPort();
    std::vector<std::string> args = {roomdPath,
                                     "--port",
                                     "0",
                                     "--directory",
                                     "127.0.0.1:" + std::to_string(redis),
                                     "--directory-ttl",
                                     std::to_string(ttlSeconds)};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    Process p;
    // The parent closes its write end straight after this, so that read reports end of file if
    // roomd exits instead of waiting on our own copy.
    p.pid = Spawn(args, fds[1]);
    ::close(fds[1]);
    if (p.pid <= 0) {
        ::close(fds[0]);
        if (error) *error = "cannot start " + roomdPath;
        return false;
    }
    // "roomd listening on HOST:PORT"
    std::string line;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd pfd{fds[0], POLLIN, 0};
        // Waiting in slices of 100 ms lets the loop check the 30 second deadline even when roomd
        // prints nothing.
        if (::poll(&pfd, 1, 100) != 1) continue;
        char c[256];
        ssize_t n = ::read(fds[0], c, sizeof c);
        if (n <= 0) break;
        line.append(c, static_cast<size_t>(n));
    }
    // Stored before the checks, so that Stop closes the pipe on the failure path too.
    p.output = fds[0];
    const std::string marker = "listening on ";
    auto at = line.find(marker);
    auto nl = line.find('\n');
    if (at == std::string::npos || nl == std::string::npos) {
        Stop(p, SIGKILL);
        if (error) *error = "roomd did not say where it listens";
        return false;
    }
    if (address) *address = line.substr(at + marker.size(), nl - at - marker.size());
    mRoomd.push_back(p);
    return true;
}

void LocalCluster::KillRoomd(size_t index) {
    // The entry stays in the list with pid -1, so the indexes of the other servers do not shift.
    if (index < mRoomd.size()) Stop(mRoomd[index], SIGKILL);
}

}  // namespace bw::room
