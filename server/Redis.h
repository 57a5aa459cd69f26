#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw::room {

// One reply of a Redis server.
struct RedisReply {
    enum class Type { Nil, Status, Error, Integer, String, Array };
    Type type = Type::Nil;
    std::string text;  // status, error or string
    long long integer = 0;
    std::vector<RedisReply> elements;

    bool IsString() const { return type == Type::String || type == Type::Status; }
};

// A small blocking client of the Redis protocol over TCP, for the room directory: commands go out as arrays of
// bulk strings, pipelined, and each reply is read with a time limit. A failed read or write closes the
// connection; the next command connects again. Replies are size-checked (a misbehaving server cannot make it
// allocate without bound).
class RedisClient {
  public:
    RedisClient(std::string host, uint16_t port, double timeoutSeconds = 1.0);
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    // Sends every command at once and reads their replies in order; nothing when the server cannot be reached
    // or answers with something unreadable (the reason in LastError()).
    std::optional<std::vector<RedisReply>> Pipeline(const std::vector<std::vector<std::string>>& commands);
    std::optional<RedisReply> Command(const std::vector<std::string>& command);
    const std::string& LastError() const { return mError; }
    bool Connected() const { return mSocket >= 0; }
    void Close();

  private:
    bool Connect();
    bool WriteAll(const std::string& bytes);
    bool Fill();
    bool ReadLine(std::string& line);
    bool ReadReply(RedisReply& reply, int depth);
    bool Fail(std::string why);

    std::string mHost;
    uint16_t mPort;
    double mTimeout;
    int mSocket = -1;
    std::string mBuffer;
    size_t mRead = 0;
    std::string mError;
};

}  // namespace bw::room
