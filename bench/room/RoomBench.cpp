// The room server's speed. Relay: one client sends RPCs that the server relays to another client in the same
// room, against a raw ENet echo server returning the same bytes to the sender (two hops each, on loopback,
// reliable). Tick: 1,000 rooms of 10 simulated players each sending a transform update at 10 Hz; one tick of the
// rules (10,000 updates in, one batch per player out) against the 100 ms it has. Load: real clients in rooms
// sending updates at 10 Hz while one of them measures round trips.
#include "BenchMain.h"
#include "RoomBenchSupport.h"

#include "platform/room/EnetInit.h"
#include "platform/room/RoomClient.h"
#include "platform/room/Wire.h"
#include "server/RoomCore.h"
#include "server/RoomServer.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace bw;
using Clock = std::chrono::steady_clock;
using roombench::BenchLimits;
using roombench::PumpUntil;

// How long one connect, join or batch of relayed messages may take.
constexpr double kWaitSeconds = 10;

// BM_RawEnetEcho and BM_RoomRelay both send exactly these bytes, so their ratio compares the
// handling of a message and not its size. The target is Others because the relay run counts
// arrivals at the second client.
std::vector<uint8_t> RpcBytes() {
    wire::Writer w(wire::Kind::Rpc);
    w.U32(1);
    w.Str("SetPosRotNetwork");
    w.U8(static_cast<uint8_t>(wire::RpcTarget::Others));
    w.Bool(false);
    w.U16(1);
    w.Str("coin-17");
    return w.Take();
}

// ---- raw ENet echo ----
void BM_RawEnetEcho(benchmark::State& state) {
    // ENet's global setup has to run before a host is created.
    room::EnsureEnetInitialised();
    const long n = state.range(0);
    // Written by the benchmark thread and read by the serving thread, hence atomic.
    std::atomic<bool> stop{false};
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // Port 0 lets the system pick a free port. The real number is read from the created host below
    // and put into the same address for the client.
    address.port = 0;
    ENetHost* server = enet_host_create(&address, 8, 2, 0, 0);
    uint16_t port = server->address.port;
    // An ENet host may not be used from two threads at once, so from here to the join only this
    // thread touches `server`, and `client` stays with the benchmark thread.
    std::thread serving([&] {
        ENetEvent e;
        while (!stop) {
            // Waits at most 1 ms, so a set `stop` is noticed soon. Events that are already queued
            // are then drained without another wait.
            int got = enet_host_service(server, &e, 1);
            while (got > 0) {
                if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    // enet_packet_create copies the data, so the received packet can be destroyed
                    // right after the reply is queued.
                    ENetPacket* back =
                        enet_packet_create(e.packet->data, e.packet->dataLength, ENET_PACKET_FLAG_RELIABLE);
                    enet_peer_send(e.peer, 0, back);
                    enet_packet_destroy(e.packet);
                }
                got = enet_host_check_events(server, &e);
            }
            // enet_peer_send only queues; the flush puts the replies of the whole drained batch on
            // the wire now.
            enet_host_flush(server);
        }
    });
    ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
    address.port = port;
    ENetPeer* peer = enet_host_connect(client, &address, 2, 0);
    ENetEvent e;
    // enet_host_connect only starts the handshake, and servicing the host completes it. A 10 ms
    // timeout returns 0 with no event, so the loop goes on until the connect event arrives or the
    // call fails.
    while (enet_host_service(client, &e, 10) >= 0 && e.type != ENET_EVENT_TYPE_CONNECT) {
    }
    std::vector<uint8_t> bytes = RpcBytes();
    for (auto _ : state) {
        long received = 0;
        for (long i = 0; i < n; ++i)
            enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        // Starts the sends at once instead of leaving them to the first service call below.
        enet_host_flush(client);
        while (received < n) {
            if (enet_host_service(client, &e, 1) > 0 && e.type == ENET_EVENT_TYPE_RECEIVE) {
                ++received;
                enet_packet_destroy(e.packet);
                while (enet_host_check_events(client, &e) > 0)
                    if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                        ++received;
                        enet_packet_destroy(e.packet);
                    }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    // Notifies the server without waiting for an answer, so the client host can be destroyed next.
    enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(client);
    // The order matters: join would wait forever if `stop` were still false, and the server host
    // may go only once its thread has ended.
    stop = true;
    serving.join();
    enet_host_destroy(server);
}

// Listens at the receiving client. The total is never reset, so BM_RoomRelay compares it with a
// target set relative to it.
struct Counter : room::RoomListener {
    long rpcs = 0;
    void OnRpc(const room::RpcCall&) override { ++rpcs; }
};

// ---- the room server relaying the same messages ----
void BM_RoomRelay(benchmark::State& state) {
    const long n = state.range(0);
    room::RoomServerConfig config;
    config.limits = BenchLimits();
    room::RoomServer server(config);
    server.StartThread();
    room::RoomClient sender, receiver;
    Counter counted;
    receiver.SetListener(&counted);
    // One client at a time: the sender creates room R and the receiver then finds it. Joining
    // waits for the connection, and the receiver is in the room before the first message is sent.
    for (auto* c : {&sender, &receiver}) {
        c->Connect("127.0.0.1", server.Port(), "bench", "1.Bench", "p");
        PumpUntil(
            {c}, [&] { return c->IsConnected(); }, kWaitSeconds);
        c->JoinOrCreateRoom("R", 10);
        PumpUntil(
            {c}, [&] { return c->InRoom(); }, kWaitSeconds);
    }
    std::vector<uint8_t> bytes = RpcBytes();
    for (auto _ : state) {
        // With 4,000 RPCs counted so far and n = 2,000, the iteration ends once the count reaches
        // 6,000.
        long target = counted.rpcs + n;
        for (long i = 0; i < n; ++i) sender.SendRaw(bytes);
        // Both clients need servicing, the sender to get its messages out and the receiver to
        // count them. PumpUntil's 200 microsecond pauses between checks are part of the measured
        // time.
        PumpUntil(
            {&sender, &receiver}, [&] { return counted.rpcs >= target; }, kWaitSeconds);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// ---- one tick of 1,000 rooms of 10 players ----
struct CountingTransport : room::Transport {
    size_t messages = 0, bytes = 0;
    // Nothing reaches a socket, so BM_RoomTick times the work of RoomCore and not the network.
    void Send(room::PeerId, const std::vector<uint8_t>& m, wire::Channel) override {
        ++messages;
        bytes += m.size();
    }
    void Disconnect(room::PeerId) override {}
};

// Connects, joins and spawns every player before the timed loop and encodes each update once, so
// only Receive and Tick are measured. Everything runs on one thread.
void BM_RoomTick(benchmark::State& state) {
    const long rooms = state.range(0);
    const long perRoom = 10;
    CountingTransport transport;
    room::RoomCore core(transport, BenchLimits());
    room::PeerId next = 1;
    std::vector<std::pair<room::PeerId, std::vector<uint8_t>>> updates;
    for (long r = 0; r < rooms; ++r) {
        for (long p = 0; p < perRoom; ++p) {
            // Ids run on across rooms: 1 to 10 are in room0, 11 to 20 in room1.
            room::PeerId id = next++;
            core.PeerConnected(id, 0);
            wire::Writer hello(wire::Kind::Hello);
            hello.Str("bench");
            hello.Str("1.Bench");
            hello.Str("p");
            core.Receive(id, hello.Data().data(), hello.Data().size(), 0);
            wire::Writer join(wire::Kind::JoinOrCreate);
            join.Str("room" + std::to_string(r));
            join.U8(10);
            core.Receive(id, join.Data().data(), join.Data().size(), 0);
            // Takes actors to be numbered from 1 in the order they join their room: the third
            // player (p = 2) uses 3 * ViewsPerActor + 1. The spawn and the update must name the
            // same view.
            uint32_t view = static_cast<uint32_t>(p + 1) * wire::ViewsPerActor + 1;
            wire::Writer spawn(wire::Kind::Instantiate);
            spawn.Str("Multiplayer_CharController");
            spawn.U8(0);
            spawn.V3({});
            spawn.Q({});
            spawn.U16(1);
            spawn.U32(view);
            core.Receive(id, spawn.Data().data(), spawn.Data().size(), 0);
            wire::Writer pose(wire::Kind::State);
            pose.U32(view);
            pose.Str(std::string(38, 'x'));  // time, position and rotation, as a pet sends them
            updates.emplace_back(id, pose.Take());
        }
    }
    double now = 1;
    for (auto _ : state) {
        // Simulated time moves 0.1 s per iteration, which is the 10 Hz rate however fast the loop
        // really runs.
        now += 0.1;
        for (auto& [id, bytes] : updates) core.Receive(id, bytes.data(), bytes.size(), now);
        // Comes after all updates, so each tick has a full round from every player to pass on.
        core.Tick();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(updates.size()));
    state.counters["players"] = static_cast<double>(updates.size());
}

// ---- round trips under load: real clients at 10 Hz ----
void BM_RoomLoadRtt(benchmark::State& state) {
    const long rooms = state.range(0);
    const long perRoom = bench::Size(10, 3);
    room::RoomServerConfig config;
    config.limits = BenchLimits();
    room::RoomServer server(config);
    server.StartThread();
    std::vector<std::unique_ptr<room::RoomClient>> clients;
    std::vector<room::RoomClient*> all;
    for (long r = 0; r < rooms; ++r) {
        for (long p = 0; p < perRoom; ++p) {
            // Held by pointer so that the addresses kept in `all` stay valid while `clients`
            // grows.
            auto c = std::make_unique<room::RoomClient>();
            c->Connect("127.0.0.1", server.Port(), "bench", "1.Bench", "p");
            all.push_back(c.get());
            clients.push_back(std::move(c));
        }
    }
    PumpUntil(
        all, [&] { return std::all_of(all.begin(), all.end(), [](auto* c) { return c->IsConnected(); }); },
        kWaitSeconds);
    // Fills the rooms in order: with 10 per room, client 23 goes to room2.
    for (size_t i = 0; i < all.size(); ++i) all[i]->JoinOrCreateRoom("room" + std::to_string(i / perRoom), 10);
    PumpUntil(
        all, [&] { return std::all_of(all.begin(), all.end(), [](auto* c) { return c->InRoom(); }); }, kWaitSeconds);
    for (auto* c : all) {
        // The actor number comes from the room, so the view can only be worked out after the join.
        // SendState below repeats the same formula.
        uint32_t view = static_cast<uint32_t>(c->LocalActor()) * wire::ViewsPerActor + 1;
        c->Instantiate("Multiplayer_CharController", 0, {}, {}, {view});
    }
    std::vector<double> rtts;
    // The added 0.3 keeps the measuring time above zero when Size returns 0; otherwise it is 3.3
    // s.
    const double seconds = bench::Size(3, 0) + 0.3;
    for (auto _ : state) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto nextSend = Clock::now();
        // A change in this count shows that a ping was answered. The next ping goes out only then,
        // so the samples do not overlap.
        uint64_t pongs = all[0]->RoundTrips();
        all[0]->PingNow();
        while (Clock::now() < end) {
            if (Clock::now() >= nextSend) {
                for (auto* c : all)
                    c->SendState(static_cast<uint32_t>(c->LocalActor()) * wire::ViewsPerActor + 1,
                                 std::string(38, 'x'));
                // Counts from the due time and not from now, so delays do not add up: a round due
                // at 100 ms but sent at 103 ms is still followed by one at 200 ms.
                nextSend += std::chrono::milliseconds(100);
            }
            for (auto* c : all) c->Service();
            if (all[0]->RoundTrips() != pongs) {
                pongs = all[0]->RoundTrips();
                rtts.push_back(all[0]->RoundTrip() * 1000.0);
                all[0]->PingNow();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    std::sort(rtts.begin(), rtts.end());
    if (!rtts.empty()) {
        // Indexes into the sorted samples: with 200 of them the median is element 100 and the 99th
        // percentile element 198. Without samples no counter is set.
        state.counters["rtt_median_ms"] = rtts[rtts.size() / 2];
        state.counters["rtt_p99_ms"] = rtts[std::min(rtts.size() - 1, rtts.size() * 99 / 100)];
        state.counters["rtt_samples"] = static_cast<double>(rtts.size());
    }
    state.counters["players"] = static_cast<double>(all.size());
}

}  // namespace

// Real time is used because much of the work happens on the server's thread, whose CPU time the
// benchmark thread's clock would not include.
BENCHMARK(BM_RawEnetEcho)->Arg(bw::bench::Size(2000, 50))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RoomRelay)->Arg(bw::bench::Size(2000, 50))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RoomTick)->Arg(bw::bench::Size(1000, 5))->Unit(benchmark::kMillisecond);
// One iteration already lasts for the whole measuring time, so it is not repeated.
BENCHMARK(BM_RoomLoadRtt)->Arg(bw::bench::Size(10, 1))->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    // The names must match the registered ones exactly, with argument and suffix, as in
    // BM_RoomRelay/2000/real_time. A name that does not match is reported as not measured and does
    // not fail the run. The relay may take up to twice the time of the echo.
    bw::bench::BenchRatio("BM_RoomRelay/" + std::to_string(bw::bench::Size(2000, 50)) + "/real_time",
                          "BM_RawEnetEcho/" + std::to_string(bw::bench::Size(2000, 50)) + "/real_time", 2.0);
    return bw::bench::RunBenchmarks(argc, argv);
}
