#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bw::wire {

// The room protocol: every ENet packet is one message, little-endian, starting with the protocol version and the
// message kind. Client messages never carry a sender: the server fills in the sender's actor number on everything
// it relays. Every read is bounds-checked; a message that is short, long, of an unknown kind or with a field over
// its limit is rejected whole.
constexpr uint8_t ProtocolVersion = 1;
constexpr size_t MaxMessageBytes = 4096;
constexpr size_t MaxNameBytes = 64;       // room names, nick names, template and method names, property keys
constexpr size_t MaxTextBytes = 512;      // string values and RPC arguments
constexpr size_t MaxStateBytes = 256;     // one view's synchronised state
constexpr size_t MaxListItems = 64;       // property tables, RPC arguments, view ids
constexpr uint32_t ViewsPerActor = 1000;  // actor N owns view ids N*1000+1 .. N*1000+999; below 1000: scene views

enum class Channel : uint8_t { Reliable = 0, State = 1 };

enum class Kind : uint8_t {
    // client -> server
    Hello = 1,
    Ping = 2,
    JoinRandom = 3,
    CreateRoom = 4,
    JoinOrCreate = 5,
    LeaveRoom = 6,
    SetNick = 7,
    SetRoomProps = 8,
    SetPlayerProps = 9,
    Rpc = 10,
    Instantiate = 11,
    State = 12,
    // server -> client
    Welcome = 64,
    Pong = 65,
    JoinRandomFailed = 66,
    JoinFailed = 67,
    Joined = 68,
    Left = 69,
    PlayerJoined = 70,
    PlayerLeft = 71,
    MasterChanged = 72,
    NickChanged = 73,
    RoomPropsChanged = 74,
    PlayerPropsChanged = 75,
    RpcEvent = 76,
    InstantiateEvent = 77,
    StateBatch = 78,
    Redirect = 79,  // the room is on another server: the address to join it at
};

// Who receives an RPC. AllViaServer includes the sender, whose copy comes back from the server.
enum class RpcTarget : uint8_t { AllViaServer = 0, Others = 1, MasterClient = 2 };

// A property value: nothing (a removed key), a bool, a 32-bit int, a double or a string.
using Value = std::variant<std::monostate, bool, int32_t, double, std::string>;
using Table = std::map<std::string, Value, std::less<>>;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

struct PlayerInfo {
    int32_t actor = 0;
    std::string nick;
    Table props;
};

// Appends fields to a message.
class Writer {
  public:
    Writer(Kind kind);
    void U8(uint8_t v) { mBytes.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void F64(double v);
    void Str(std::string_view s);
    void Bytes(std::string_view s) { Str(s); }
    void Val(const Value& v);
    void Props(const Table& t);
    void V3(const Vec3& v);
    void Q(const Quat& q);
    void Player(const PlayerInfo& p);
    const std::vector<uint8_t>& Data() const { return mBytes; }
    std::vector<uint8_t> Take() { return std::move(mBytes); }

  private:
    std::vector<uint8_t> mBytes;
};

// Reads fields with bounds checks. The first failure sticks: every later read returns a default and Ok() stays
// false, so a handler reads its fields and checks once at the end.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    // Checks the version byte and returns the kind; fails on an empty message or another protocol version.
    std::optional<Kind> Header();
    uint8_t U8();
    bool Bool();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();   // finite only
    double F64();  // finite only
    std::string Str(size_t maxBytes);
    Value Val();
    Table Props();
    Vec3 V3();
    Quat Q();
    PlayerInfo Player();
    // True when every read succeeded; End() also requires that nothing is left over.
    bool Ok() const { return !mFailed; }
    bool End() const { return !mFailed && mPos == mSize; }
    const std::string& Error() const { return mError; }
    void Fail(std::string why);

  private:
    bool Need(size_t n);
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
    bool mFailed = false;
    std::string mError;
};

// Names (room, nick, template, method, keys): non-empty is not required here, but no control characters.
bool IsCleanText(std::string_view s);

}  // namespace bw::wire
