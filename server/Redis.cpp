/*
 * Talks to Redis over one non-blocking TCP socket, using poll to put a time limit on each wait.
 * Pipeline connects if needed, sends all commands in one write and then parses one reply per
 * command, in order. Fill appends received bytes to mBuffer, while ReadLine and ReadReply consume
 * them by moving mRead forward. Any transport or format failure goes through Fail, which closes
 * the connection, so a half-read reply can never be taken for the answer to a later command. The
 * next call then connects again.
 */
#include "server/Redis.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace bw::room {

namespace {
// Bounds in bytes for one string reply, and for the unread data searched for a line end:
// 1,048,576.
constexpr size_t cMaxBulk = 1 << 20;
constexpr long long cMaxElements = 100000;
// The outermost reply has depth 0, so replies at depths 0 to 4 are accepted.
constexpr int cMaxDepth = 4;
}  // namespace

RedisClient::RedisClient(std::string host, uint16_t port, double timeoutSeconds)
    : mHost(std::move(host)), mPort(port), mTimeout(timeoutSeconds) {}

RedisClient::~RedisClient() { Close(); }

void RedisClient::Close() {
    if (mSocket >= 0) ::close(mSocket);
    mSocket = -1;
    // Unread bytes belong to the connection that just ended and must not be parsed as replies on
    // the next one.
    mBuffer.clear();
    mRead = 0;
}

// Always returns false, so a caller can record the reason, drop the connection and report failure
// in one statement.
bool RedisClient::Fail(std::string why) {
    mError = std::move(why);
    Close();
    return false;
}

bool RedisClient::Connect() {
    if (mSocket >= 0) return true;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(mPort);
    if (::getaddrinfo(mHost.c_str(), port.c_str(), &hints, &found) != 0 || !found) return Fail("unknown host " + mHost);
    // Only the first address found is tried. A non-blocking socket lets poll, not the system's own
    // connect timeout, limit the wait.
    int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK, found->ai_protocol);
    if (fd < 0) {
        ::freeaddrinfo(found);
        return Fail(std::string("socket: ") + std::strerror(errno));
    }
    int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
    ::freeaddrinfo(found);
    // EINPROGRESS is the normal result here: the connection is still being made.
    if (rc != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return Fail("cannot connect to " + mHost + ":" + port + ": " + std::strerror(errno));
    }
    // The socket also becomes writable when connecting fails, so SO_ERROR has to be read to learn
    // the outcome. A timeout of 0.5 seconds becomes 500 ms.
    pollfd p{fd, POLLOUT, 0};
    int err = 0;
    socklen_t len = sizeof err;
    if (::poll(&p, 1, static_cast<int>(mTimeout * 1000)) != 1 ||
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
        ::close(fd);
        return Fail("cannot connect to " + mHost + ":" + port + (err ? std::string(": ") + std::strerror(err) : ""));
    }
    // Turns off Nagle's algorithm, so small commands are not held back waiting for earlier data to
    // be acknowledged.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    mSocket = fd;
    mBuffer.clear();
    mRead = 0;
    return true;
}

bool RedisClient::WriteAll(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the process.
        ssize_t n = ::send(mSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The send buffer is full. The time limit starts again at each wait, so it bounds a
            // stall and not the whole write.
            pollfd p{mSocket, POLLOUT, 0};
            if (::poll(&p, 1, static_cast<int>(mTimeout * 1000)) != 1) return Fail("timed out writing to Redis");
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return Fail("writing to Redis failed");
    }
    return true;
}

bool RedisClient::Fill() {
    // Space is reclaimed only when everything has been consumed. Otherwise new bytes go after the
    // unread ones and mRead stays valid.
    if (mRead > 0 && mRead == mBuffer.size()) {
        mBuffer.clear();
        mRead = 0;
    }
    char chunk[16384];
    for (;;) {
        ssize_t n = ::recv(mSocket, chunk, sizeof chunk, 0);
        if (n > 0) {
            mBuffer.append(chunk, static_cast<size_t>(n));
            return true;
        }
        if (n == 0) return Fail("Redis closed the connection");
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return Fail("reading from Redis failed");
        pollfd p{mSocket, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(mTimeout * 1000)) != 1) return Fail("timed out waiting for Redis");
    }
}

bool RedisClient::ReadLine(std::string& line) {
    for (;;) {
        // The search starts at mRead again after each Fill, so a line end split between two
        // receives is still found.
        size_t end = mBuffer.find("\r\n", mRead);
        if (end != std::string::npos) {
            line.assign(mBuffer, mRead, end - mRead);
            mRead = end + 2;
            return true;
        }
        if (mBuffer.size() - mRead > cMaxBulk) return Fail("a Redis reply line is too long");
        if (!Fill()) return false;
    }
}

bool RedisClient::ReadReply(RedisReply& reply, int depth) {
    if (depth > cMaxDepth) return Fail("a Redis reply nests too deeply");
    std::string line;
    if (!ReadLine(line)) return false;
    if (line.empty()) return Fail("an empty Redis reply");
    const char kind = line[0];
    const std::string rest = line.substr(1);
    // strtoll reports overflow only through errno, which is why it is cleared first. The end check
    // refuses trailing characters, such as "12x".
    auto number = [&](long long& out) {
        char* end = nullptr;
        errno = 0;
        out = std::strtoll(rest.c_str(), &end, 10);
        return errno == 0 && end && *end == '\0' && !rest.empty();
    };
    switch (kind) {
        case '+':
            reply.type = RedisReply::Type::Status;
            reply.text = rest;
            return true;
        // An error reply is still a well-formed answer: this returns true, the connection stays
        // open, and the caller has to look at the type.
        case '-':
            reply.type = RedisReply::Type::Error;
            reply.text = rest;
            return true;
        case ':':
            reply.type = RedisReply::Type::Integer;
            if (!number(reply.integer)) return Fail("a Redis integer reply is not a number");
            return true;
        case '$': {
            long long size = 0;
            if (!number(size) || size < -1 || size > static_cast<long long>(cMaxBulk))
                return Fail("a Redis string reply has a bad length");
            if (size == -1) {
                reply.type = RedisReply::Type::Nil;
                return true;
            }
            // The 2 covers the closing CR LF. For "$5", "hello" the loop waits for 7 unread bytes,
            // copies 5 and moves mRead by 7, to the start of the next reply.
            while (mBuffer.size() - mRead < static_cast<size_t>(size) + 2)
                if (!Fill()) return false;
            reply.type = RedisReply::Type::String;
            reply.text.assign(mBuffer, mRead, static_cast<size_t>(size));
            mRead += static_cast<size_t>(size) + 2;
            return true;
        }
        case '*': {
            long long count = 0;
            // The count is checked before the resize, so a wild number cannot cause a huge
            // allocation. A count of -1 is the null array.
            if (!number(count) || count < -1 || count > cMaxElements)
                return Fail("a Redis array reply has a bad length");
            if (count == -1) {
                reply.type = RedisReply::Type::Nil;
                return true;
            }
            reply.type = RedisReply::Type::Array;
            reply.elements.resize(static_cast<size_t>(count));
            for (RedisReply& e : reply.elements)
                if (!ReadReply(e, depth + 1)) return false;
            return true;
        }
        default: return Fail("an unreadable Redis reply");
    }
}

std::optional<std::vector<RedisReply>> RedisClient::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    if (!Connect()) return std::nullopt;
    std::string out;
    for (const auto& command : commands) {
        // Each command is an array of length-prefixed strings, so arguments may hold spaces, line
        // ends or zero bytes. {"PING"} becomes *1, $4, PING, each followed by CR LF.
        out += '*' + std::to_string(command.size()) + "\r\n";
        for (const std::string& arg : command) {
            out += '$' + std::to_string(arg.size()) + "\r\n";
            out += arg;
            out += "\r\n";
        }
    }
    if (!WriteAll(out)) return std::nullopt;
    std::vector<RedisReply> replies(commands.size());
    // One failed read discards the whole batch, including replies already parsed, although Redis
    // may have carried out the commands.
    for (RedisReply& reply : replies)
        if (!ReadReply(reply, 0)) return std::nullopt;
    return replies;
}

std::optional<RedisReply> RedisClient::Command(const std::vector<std::string>& command) {
    auto replies = Pipeline({command});
    if (!replies) return std::nullopt;
    // One command gives exactly one reply, so front exists.
    return std::move(replies->front());
}

}  // namespace bw::room
