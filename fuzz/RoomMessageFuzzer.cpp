// Feeds arbitrary bytes to the room server's message handling, as several peers at once. Each input is a list of
// messages, each a peer byte, a length byte and that many bytes; a well-formed hello and room join come first so
// the fuzzer reaches the in-room handlers quickly.
#include "platform/room/Wire.h"
#include "server/RoomCore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct NullTransport : bw::room::Transport {
    void Send(bw::room::PeerId, const std::vector<uint8_t>& message, bw::wire::Channel) override {
        // What the server sends must always be readable by a client.
        bw::wire::Reader r(message.data(), message.size());
        if (!r.Header()) __builtin_trap();
    }
    void Disconnect(bw::room::PeerId) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NullTransport transport;
    bw::room::ServerLimits limits;
    limits.offenceLimit = 4;
    bw::room::RoomCore core(transport, limits);
    constexpr bw::room::PeerId peers = 3;
    double now = 0;
    for (bw::room::PeerId p = 1; p <= peers; ++p) {
        core.PeerConnected(p, now);
        bw::wire::Writer hello(bw::wire::Kind::Hello);
        hello.Str("app");
        hello.Str("20.Fuzz");
        hello.Str("p");
        core.Receive(p, hello.Data().data(), hello.Data().size(), now);
        bw::wire::Writer join(bw::wire::Kind::JoinOrCreate);
        join.Str("R");
        join.U8(10);
        core.Receive(p, join.Data().data(), join.Data().size(), now);
    }
    size_t pos = 0;
    while (pos + 2 <= size) {
        bw::room::PeerId peer = 1 + data[pos] % (peers + 1);  // peer 4 is never connected
        size_t len = data[pos + 1];
        pos += 2;
        if (len > size - pos) len = size - pos;
        now += 0.001;
        if (peer > peers)
            core.PeerDisconnected(1 + data[pos - 2] % peers);
        else
            core.Receive(peer, data + pos, len, now);
        pos += len;
        if ((pos & 7) == 0) core.Tick();
    }
    core.Tick();
    return 0;
}
