/*
 * Turns the room protocol's fields into bytes and back. Larger fields are made of smaller ones on
 * both sides, so a Writer method and the Reader method of the same name must keep the same order
 * and widths. Apart from the tag in front of a Value, the bytes do not say what they hold: a
 * reader has to ask for fields in exactly the order they were written. Its reads share one
 * position and one failure flag.
 */
#include "platform/room/Wire.h"

#include <cmath>

namespace bw::wire {

namespace {
// These numbers travel in messages, so renumbering one changes the protocol for both ends.
enum class ValueTag : uint8_t { None = 0, Bool = 1, Int = 2, Double = 3, String = 4 };
}

Writer::Writer(Kind kind) {
    mBytes.reserve(64);
    U8(ProtocolVersion);
    U8(static_cast<uint8_t>(kind));
}

// Shifting puts the low byte first on any host: 0x1234 goes out as 34 12.
void Writer::U16(uint16_t v) {
    U8(static_cast<uint8_t>(v & 0xff));
    U8(static_cast<uint8_t>(v >> 8));
}

void Writer::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

void Writer::F32(float v) {
    uint32_t bits;
    // Copies the bit pattern instead of converting the value: 1.0f is 0x3f800000 and goes out as
    // 00 00 80 3f.
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void Writer::F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(static_cast<uint32_t>(bits & 0xffffffffu));
    U32(static_cast<uint32_t>(bits >> 32));
}

void Writer::Str(std::string_view s) {
    // The prefix has 16 bits and counts bytes, so longer text is cut at 65535.
    size_t n = s.size() > 0xffff ? 0xffff : s.size();
    U16(static_cast<uint16_t>(n));
    mBytes.insert(mBytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

void Writer::Val(const Value& v) {
    if (std::holds_alternative<bool>(v)) {
        U8(static_cast<uint8_t>(ValueTag::Bool));
        Bool(std::get<bool>(v));
    } else if (std::holds_alternative<int32_t>(v)) {
        U8(static_cast<uint8_t>(ValueTag::Int));
        I32(std::get<int32_t>(v));
    } else if (std::holds_alternative<double>(v)) {
        U8(static_cast<uint8_t>(ValueTag::Double));
        F64(std::get<double>(v));
    } else if (std::holds_alternative<std::string>(v)) {
        U8(static_cast<uint8_t>(ValueTag::String));
        Str(std::get<std::string>(v));
    } else {
        U8(static_cast<uint8_t>(ValueTag::None));
    }
}

void Writer::Props(const Table& t) {
    U16(static_cast<uint16_t>(t.size()));
    for (const auto& [key, value] : t) {
        Str(key);
        Val(value);
    }
}

void Writer::V3(const Vec3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
}

void Writer::Q(const Quat& q) {
    F32(q.x);
    F32(q.y);
    F32(q.z);
    F32(q.w);
}

void Writer::Player(const PlayerInfo& p) {
    I32(p.actor);
    Str(p.nick);
    Props(p.props);
}

void Reader::Fail(std::string why) {
    // Keeps the first reason, since later failures would only follow from it.
    if (mFailed) return;
    mFailed = true;
    mError = std::move(why);
}

bool Reader::Need(size_t n) {
    if (mFailed) return false;
    // mPos never passes mSize, so this subtraction cannot wrap, while mPos + n could for a huge n.
    if (mSize - mPos < n) {
        Fail("truncated at byte " + std::to_string(mPos));
        return false;
    }
    return true;
}

// Has to be the first read, as it takes the two bytes at the current position. The kind is not
// matched against the enumerators: 200 comes back as 200, for the caller to refuse.
std::optional<Kind> Reader::Header() {
    if (!Need(2)) return std::nullopt;
    uint8_t version = mData[mPos++];
    uint8_t kind = mData[mPos++];
    if (version != ProtocolVersion) {
        Fail("protocol version " + std::to_string(version) + ", expected " + std::to_string(ProtocolVersion));
        return std::nullopt;
    }
    return static_cast<Kind>(kind);
}

uint8_t Reader::U8() {
    if (!Need(1)) return 0;
    return mData[mPos++];
}

bool Reader::Bool() {
    uint8_t v = U8();
    if (v > 1) Fail("bool byte " + std::to_string(v));
    return v == 1;
}

uint16_t Reader::U16() {
    if (!Need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(mData[mPos] | (mData[mPos + 1] << 8));
    mPos += 2;
    return v;
}

uint32_t Reader::U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    // The cast comes before the shift because a byte of 0x80 or more, moved up 24 bits as an int,
    // would not fit.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(mData[mPos + i]) << (8 * i);
    mPos += 4;
    return v;
}

float Reader::F32() {
    uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) {
        Fail("non-finite float");
        return 0;
    }
    return v;
}

double Reader::F64() {
    // Two statements fix the order; inside one expression the halves could be read in either
    // order.
    uint64_t lo = U32();
    uint64_t hi = U32();
    uint64_t bits = lo | (hi << 32);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) {
        Fail("non-finite double");
        return 0;
    }
    return v;
}

std::string Reader::Str(size_t maxBytes) {
    uint16_t n = U16();
    if (mFailed) return {};
    // Checked before the text is allocated, so a large length costs nothing.
    if (n > maxBytes) {
        Fail("string of " + std::to_string(n) + " bytes over the limit of " + std::to_string(maxBytes));
        return {};
    }
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(mData + mPos), n);
    mPos += n;
    return s;
}

Value Reader::Val() {
    auto tag = static_cast<ValueTag>(U8());
    if (mFailed) return {};
    switch (tag) {
        case ValueTag::None: return std::monostate{};
        case ValueTag::Bool: return Bool();
        case ValueTag::Int: return I32();
        case ValueTag::Double: return F64();
        case ValueTag::String: return Str(MaxTextBytes);
    }
    // Reached only for tags of 5 and up, as each case above returns.
    Fail("unknown value tag " + std::to_string(static_cast<int>(tag)));
    return {};
}

Table Reader::Props() {
    Table t;
    uint16_t n = U16();
    if (n > MaxListItems) {
        Fail("property table of " + std::to_string(n) + " entries over the limit of " + std::to_string(MaxListItems));
        return t;
    }
    // Stops at the first failure, so a count of 64 over a few bytes does not run 64 times.
    for (uint16_t i = 0; i < n && !mFailed; ++i) {
        std::string key = Str(MaxNameBytes);
        // The empty key needs its own test because IsCleanText accepts empty text.
        if (!mFailed && (key.empty() || !IsCleanText(key))) Fail("bad property key");
        Value v = Val();
        // A key that appears twice keeps its last value.
        if (!mFailed) t[key] = std::move(v);
    }
    return t;
}

Vec3 Reader::V3() {
    Vec3 v;
    v.x = F32();
    v.y = F32();
    v.z = F32();
    return v;
}

Quat Reader::Q() {
    Quat q;
    q.x = F32();
    q.y = F32();
    q.z = F32();
    q.w = F32();
    return q;
}

PlayerInfo Reader::Player() {
    PlayerInfo p;
    p.actor = I32();
    p.nick = Str(MaxNameBytes);
    p.props = Props();
    return p;
}

bool IsCleanText(std::string_view s) {
    // Unsigned, so that UTF-8 bytes from 0x80 up pass; as negative chars they would count as below
    // 0x20.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace bw::wire
