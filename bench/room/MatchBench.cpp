// Matches under load. Rounds: 100 simulated players in 10 rooms on one room server play three rounds each the way
// the game's match does (the master writes the round's start "st", every player adds to its own "score", each
// player builds the ranked list from its own view of the room when the round ends, scores go back to 0 after the
// result screen, the master starts the next round), while sending their pets' updates at 10 Hz; every player's list
// is compared with its room-mates' at each round's end, and one player measures round trips throughout.
// Scale: 1,000 simulated players in rooms of 10 relaying RPCs as fast as they can, on one roomd and then on two
// roomd sharing a Redis directory (players connect to either and are sent to their room's server); the figure is
// relayed messages per second, the servers' CPU, and the capacity (relayed messages per second at one full core
// for the busiest server), whose growth from one server to two is the figure that matters: the simulated
// players run in this process on the same machine and limit what is offered.
#include "BenchMain.h"
#include "RoomBenchSupport.h"

#include "platform/room/RoomClient.h"
#include "platform/room/Wire.h"
#include "server/LocalCluster.h"
#include "server/RoomServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace bw;
using Clock = std::chrono::steady_clock;
using roombench::BenchLimits;
using roombench::PumpUntil;

// Bringing a thousand players into their rooms takes a while on a loaded machine.
constexpr double kSetupSeconds = 60;

double StartOf(const room::RoomClient& c) {
    auto it = c.RoomProperties().find("st");
    if (it == c.RoomProperties().end()) return 0;
    const double* st = std::get_if<double>(&it->second);
    return st ? *st : 0;
}

int ScoreOf(const wire::Table& props) {
    auto it = props.find("score");
    const int32_t* v = it == props.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

// The ranked list as the game builds it: by score, highest first, ties in the room's order.
std::string RankedList(const room::RoomClient& c) {
    std::vector<std::pair<std::string, int>> table;
    for (auto& [actor, p] : c.Players()) table.emplace_back(p.nick, ScoreOf(p.props));
    std::stable_sort(table.begin(), table.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::string out;
    for (size_t i = 0; i < table.size(); ++i)
        out += std::to_string(i + 1) + ":  " + table[i].first + "\t " + std::to_string(table[i].second) + "\n";
    return out;
}

struct MatchPlayer {
    std::unique_ptr<room::RoomClient> client;
    int room = 0;
    int32_t score = 0;
    double scoredFor = 0;     // the round whose score is running
    double resetFor = 0;      // the round whose score went back to 0
    double startedAfter = 0;  // the round after which this (master) player wrote a new start
    double nextScore = 0;
    std::vector<std::string> lists;
    std::vector<double> rounds;
};

void BM_MatchRounds(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    const int perRoom = static_cast<int>(bench::Size(10, 3));
    const int wanted = 3;
    const double round = bench::Tiny() ? 0.6 : 2.0, result = bench::Tiny() ? 0.3 : 1.0;
    room::RoomServerConfig config;
    config.limits = BenchLimits();
    room::RoomServer server(config);
    server.StartThread();
    std::mt19937 random(7);
    std::vector<MatchPlayer> players(static_cast<size_t>(rooms * perRoom));
    std::vector<room::RoomClient*> all;
    for (size_t i = 0; i < players.size(); ++i) {
        players[i].client = std::make_unique<room::RoomClient>();
        players[i].room = static_cast<int>(i) / perRoom;
        players[i].client->Connect("127.0.0.1", server.Port(), "bench", "20.Match", "player" + std::to_string(i));
        all.push_back(players[i].client.get());
    }
    PumpUntil(
        all, [&] { return std::all_of(all.begin(), all.end(), [](auto* c) { return c->IsConnected(); }); },
        kSetupSeconds);
    for (auto& p : players) p.client->JoinOrCreateRoom("match" + std::to_string(p.room), 10);
    PumpUntil(
        all,
        [&] {
            return std::all_of(all.begin(), all.end(), [&](auto* c) {
                return c->InRoom() && c->Players().size() == static_cast<size_t>(perRoom) && c->ServerTime() > 0.0001;
            });
        },
        kSetupSeconds);
    for (auto* c : all)
        c->Instantiate("Multiplayer_CharController", 0, {}, {}, {static_cast<uint32_t>(c->LocalActor()) * 1000 + 1});
    std::vector<double> rtts;
    long desyncs = 0, compared = 0;
    for (auto _ : state) {
        for (auto& p : players)
            if (p.client->IsMasterClient()) p.client->SetRoomProperties({{"st", wire::Value(p.client->ServerTime())}});
        auto nextPose = Clock::now();
        uint64_t pongs = all[0]->RoundTrips();
        all[0]->PingNow();
        auto limit = Clock::now() + std::chrono::seconds(120);
        while (Clock::now() < limit) {
            const bool pose = Clock::now() >= nextPose;
            if (pose) nextPose += std::chrono::milliseconds(100);
            bool done = true;
            for (auto& p : players) {
                room::RoomClient& c = *p.client;
                c.Service();
                if (pose) c.SendState(static_cast<uint32_t>(c.LocalActor()) * 1000 + 1, std::string(38, 'x'));
                done &= p.lists.size() >= static_cast<size_t>(wanted);
                const double st = StartOf(c), now = c.ServerTime();
                if (st == 0) continue;
                const double remaining = round - (now - st);
                if (remaining > 0.4 && p.resetFor >= 0 && now >= p.nextScore &&
                    p.lists.size() < static_cast<size_t>(wanted)) {
                    // The round's total is kept here and written whole, as the game does.
                    if (p.scoredFor != st) p.score = 0, p.scoredFor = st;
                    p.score += static_cast<int32_t>(5 + random() % 46);
                    c.SetPlayerProperties({{"score", wire::Value(p.score)}});
                    p.nextScore = now + 0.15 + (random() % 100) / 400.0;
                }
                if (remaining <= 0 && remaining > -result && (p.rounds.empty() || p.rounds.back() != st)) {
                    p.lists.push_back(RankedList(c));
                    p.rounds.push_back(st);
                }
                if (remaining <= -result && p.resetFor != st) {
                    p.resetFor = st;
                    p.score = 0;
                    c.SetPlayerProperties({{"score", wire::Value(int32_t{0})}});
                }
                if (remaining <= -result - 0.2 && c.IsMasterClient() && p.startedAfter != st &&
                    p.lists.size() < static_cast<size_t>(wanted)) {
                    p.startedAfter = st;
                    c.SetRoomProperties({{"st", wire::Value(now)}});
                }
            }
            if (all[0]->RoundTrips() != pongs) {
                pongs = all[0]->RoundTrips();
                rtts.push_back(all[0]->RoundTrip() * 1000.0);
                all[0]->PingNow();
            }
            if (done) break;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // Every player of a room saw the same list at the end of each round.
    for (int r = 0; r < rooms; ++r) {
        const MatchPlayer* first = nullptr;
        for (auto& p : players) {
            if (p.room != r) continue;
            if (!first) {
                first = &p;
                continue;
            }
            for (size_t k = 0; k < std::min(first->lists.size(), p.lists.size()); ++k) {
                ++compared;
                if (p.lists[k] != first->lists[k] || p.rounds[k] != first->rounds[k]) ++desyncs;
            }
        }
    }
    std::sort(rtts.begin(), rtts.end());
    if (!rtts.empty()) {
        state.counters["rtt_median_ms"] = rtts[rtts.size() / 2];
        state.counters["rtt_p99_ms"] = rtts[std::min(rtts.size() - 1, rtts.size() * 99 / 100)];
    }
    state.counters["players"] = static_cast<double>(players.size());
    state.counters["lists_compared"] = static_cast<double>(compared);
    state.counters["desyncs"] = static_cast<double>(desyncs);
    if (desyncs > 0) state.SkipWithError("score lists differ between players of a room");
}

// CPU seconds a process has used, from /proc.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Counting : room::RoomListener {
    std::atomic<uint64_t>* received = nullptr;
    void OnRpc(const room::RpcCall&) override { received->fetch_add(1, std::memory_order_relaxed); }
};

void BM_DirectoryScale(benchmark::State& state) {
    const int servers = static_cast<int>(state.range(0));
    const int playersTotal = static_cast<int>(bench::Size(1000, 40));
    const int threads = 4;
    const double seconds = bench::Tiny() ? 0.3 : 3.0;
    room::LocalCluster cluster;
    std::string error;
    if (!cluster.StartRedis(&error)) return state.SkipWithError(error.c_str());
    std::vector<std::string> addresses;
    for (int s = 0; s < servers; ++s) {
        std::string address;
        if (!cluster.StartRoomd(BW_ROOMD_BINARY, 5.0, &address, &error)) return state.SkipWithError(error.c_str());
        addresses.push_back(address);
    }
    std::atomic<uint64_t> received{0};
    struct Player {
        room::RoomClient client;
        Counting heard;
    };
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < playersTotal; ++i) {
        auto p = std::make_unique<Player>();
        p->heard.received = &received;
        p->client.SetListener(&p->heard);
        const std::string& at = addresses[static_cast<size_t>(i) % addresses.size()];
        auto colon = at.rfind(':');
        p->client.Connect(at.substr(0, colon), static_cast<uint16_t>(std::stoi(at.substr(colon + 1))), "bench",
                          "20.Scale", "p" + std::to_string(i));
        players.push_back(std::move(p));
    }
    std::vector<room::RoomClient*> all;
    for (auto& p : players) all.push_back(&p->client);
    PumpUntil(
        all, [&] { return std::all_of(all.begin(), all.end(), [](auto* c) { return c->IsConnected(); }); },
        kSetupSeconds);
    // Rooms of ten, each player asking whichever server it reached; the directory brings each room together.
    for (size_t i = 0; i < all.size(); ++i) all[i]->JoinOrCreateRoom("scale" + std::to_string(i / 10), 10);
    PumpUntil(
        all,
        [&] {
            return std::all_of(all.begin(), all.end(),
                               [](auto* c) { return c->InRoom() && c->Players().size() == 10; });
        },
        kSetupSeconds);
    uint64_t redirects = 0;
    for (auto* c : all) redirects += c->Redirects();
    std::vector<double> cpuBefore;
    for (int s = 0; s < servers; ++s) cpuBefore.push_back(CpuSeconds(cluster.RoomdPid(static_cast<size_t>(s))));
    uint64_t sent = 0;
    double wall = 0;
    for (auto _ : state) {
        received = 0;
        std::atomic<uint64_t> sentCount{0};
        auto start = Clock::now();
        auto end = start + std::chrono::duration<double>(seconds);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                uint64_t mine = 0;
                while (Clock::now() < end) {
                    for (size_t i = static_cast<size_t>(t); i < all.size(); i += threads) {
                        room::RoomClient& c = *all[i];
                        c.SendRpc(5, "Ping", wire::RpcTarget::Others, false, {"x"});
                        ++mine;
                        c.Service();
                    }
                }
                sentCount += mine;
            });
        }
        for (auto& w : workers) w.join();
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        sent = sentCount;
        state.SetIterationTime(wall);
    }
    double cpu = 0, busiest = 0;
    for (int s = 0; s < servers; ++s) {
        const double used = CpuSeconds(cluster.RoomdPid(static_cast<size_t>(s))) - cpuBefore[static_cast<size_t>(s)];
        cpu += used;
        busiest = std::max(busiest, used);
    }
    state.counters["servers"] = servers;
    state.counters["players"] = playersTotal;
    state.counters["redirected_joins"] = static_cast<double>(redirects);
    state.counters["sent_per_s"] = static_cast<double>(sent) / wall;
    state.counters["relayed_per_s"] = static_cast<double>(received.load()) / wall;
    state.counters["server_cpu_per_s"] = cpu / wall;
    // The clients share this machine with the servers and limit what is offered; the servers' capacity is what
    // they relayed over the share of a core the busiest of them used.
    if (busiest > 0) state.counters["capacity_per_s"] = static_cast<double>(received.load()) / busiest;
}

}  // namespace

BENCHMARK(BM_MatchRounds)->Arg(bw::bench::Size(10, 2))->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DirectoryScale)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) { return bw::bench::RunBenchmarks(argc, argv); }
