/*
 * Runs several headless copies of the runner against one in-process room server and checks that
 * their views of the shared room match. RunClients starts the children one after another,
 * coordinates them through marker files in a temporary barrier folder, collects their exit codes
 * and JSON reports, and passes the reported views to ViewsAgree. RoomView builds such a view from
 * the current scene, and RoomComplete tells whether everyone expected is present. ViewsAgree
 * relies on the keys that RoomView writes, so the two must change together.
 */
#include "MultiplayerRun.h"

#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerGameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"
#include "server/RoomServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

// posix_spawn takes the environment explicitly; this hands the children the parent's.
extern char** environ;

namespace bw {

namespace {

nlohmann::json ValueJson(const wire::Value& v) {
    if (std::holds_alternative<bool>(v)) return std::get<bool>(v);
    if (std::holds_alternative<int32_t>(v)) return std::get<int32_t>(v);
    if (std::holds_alternative<double>(v)) return std::get<double>(v);
    if (std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
    return nullptr;
}

nlohmann::json TableJson(const wire::Table& t) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [k, v] : t) out[k] = ValueJson(v);
    return out;
}

double Round(double v) { return std::round(v * 100.0) / 100.0; }

// The local player's name comes from the service, not from the player list. An actor that is not
// in the list, such as number 7, is shown as "#7".
std::string NickOf(const RoomService& service, int32_t actor) {
    for (const RoomPlayer& p : service.Players())
        if (p.actor == actor) return p.isLocal ? service.LocalNick() : p.nick;
    return "#" + std::to_string(actor);
}

}  // namespace

// Returns JSON null when the scene has no MultiplayerGameSetup or the engine no RoomService.
// RunClients and ViewsAgree both test for an object, so a null view ends up reported as a client
// that is not in the room.
nlohmann::json MultiplayerRun::RoomView(Engine& engine) {
    Scene& scene = engine.CurrentScene();
    MultiplayerGameSetup* setup = scene.FindComponent<MultiplayerGameSetup>(true);
    RoomService* service = engine.GetSubsystem<RoomService>();
    if (!setup || !service) return nullptr;
    nlohmann::json view;
    view["state"] = MultiplayerGameSetup::StateName(setup->State());
    view["room"] = service->InRoom() ? nlohmann::json(service->RoomName()) : nlohmann::json(nullptr);
    view["you"] = service->LocalNick();
    nlohmann::json players = nlohmann::json::array();
    nlohmann::json playerProps = nlohmann::json::object();
    for (const RoomPlayer& p : service->Players()) {
        std::string nick = p.isLocal ? service->LocalNick() : p.nick;
        players.push_back(nick);
        // Keyed by name rather than actor number, so ViewsAgree can look the same player up in
        // another client's view. Players sharing a name would share one entry.
        playerProps[nick] = TableJson(p.properties);
    }
    // Clients may list the same players in different orders; sorting lets ViewsAgree compare the
    // arrays directly.
    std::sort(players.begin(), players.end());
    view["players"] = players;
    view["master"] = service->InRoom() ? nlohmann::json(NickOf(*service, service->MasterActor())) : nullptr;
    view["properties"] = TableJson(service->RoomProperties());
    view["player_properties"] = playerProps;
    nlohmann::json pets = nlohmann::json::object();
    for (MultiplayerGame* game : scene.FindComponents<MultiplayerGame>(true)) {
        NetworkView* v = game->View();
        if (!v || v->OwnerActor == 0) continue;
        glm::vec3 p = game->GetTransform().Position();
        pets[NickOf(*service, v->OwnerActor)] = {
            {"pet", game->LoadedPet}, {"mine", v->IsMine()}, {"position", {Round(p.x), Round(p.y), Round(p.z)}}};
    }
    view["pets"] = pets;
    // Each result screen: the round (its start on the room's clock), the ranked list as shown, without the colour
    // that marks this client's own line, and its entries (name and score), which are what the clients compare.
    nlohmann::json results = nlohmann::json::array();
    for (const MultiplayerGame::RoundResult& r : MultiplayerGame::Results) {
        std::string list = r.list;
        for (std::string_view tag : {std::string_view("<color=#ffffffff>"), std::string_view("</color>")})
            for (size_t at; (at = list.find(tag)) != std::string::npos;) list.erase(at, tag.size());
        nlohmann::json entries = nlohmann::json::array();
        for (const MultiplayerGame::ScoreEntry& e : r.entries)
            entries.push_back({{"name", e.nick}, {"score", e.score}});
        // The start is rounded to milliseconds because ViewsAgree uses it as the key that matches
        // one round across clients.
        results.push_back(
            {{"round", std::round(r.roundStart * 1000.0) / 1000.0}, {"list", list}, {"entries", entries}});
    }
    view["results"] = results;
    if (MultiplayerGame* own = MultiplayerGame::Instance.Get()) view["score"] = own->RoundScore();
    // Scales by 1000 and keeps one decimal: 0.01234 gives 123.4, rounded to 123, then 12.3.
    view["rtt_ms"] = std::round(service->RoundTrip() * 10000.0) / 10.0;
    return view;
}

// Asks for three things: the exact number of players, an equal number of loaded pets, and a name
// for every remote player. A room with too many players fails as well, as the counts must be
// equal.
bool MultiplayerRun::RoomComplete(Engine& engine, int expectedPlayers) {
    RoomService* service = engine.GetSubsystem<RoomService>();
    if (!service || !service->InRoom() || static_cast<int>(service->Players().size()) != expectedPlayers) return false;
    int loaded = 0;
    for (MultiplayerGame* game : engine.CurrentScene().FindComponents<MultiplayerGame>(true))
        if (!game->LoadedPet.empty()) ++loaded;
    if (loaded != expectedPlayers) return false;
    for (const RoomPlayer& p : service->Players())
        if (!p.isLocal && p.nick.empty()) return false;
    return true;
}

// Returns on the first mismatch and puts its description in why; on success why is not touched.
// Client 0's view is the reference for the room, while each pet is checked against its owner's
// view. The views must have the keys that RoomView writes, since a const lookup does not create a
// missing one.
bool MultiplayerRun::ViewsAgree(const nlohmann::json& views, double tolerance, std::string& why) {
    if (views.empty()) {
        why = "no client reported";
        return false;
    }
    const nlohmann::json& first = views[0];
    for (size_t i = 0; i < views.size(); ++i) {
        const nlohmann::json& v = views[i];
        std::string who = "client " + std::to_string(i);
        // Also catches a client without a report, for which RunClients stores null.
        if (!v.is_object() || v.value("state", "") != "in the room") {
            why = who + " is not in the room";
            return false;
        }
        for (const char* key : {"room", "players", "master"}) {
            if (v[key] != first[key]) {
                why = who + "'s " + key + " differ from client 0's";
                return false;
            }
        }
        // The round's start and the scores move on while the clients take their looks one after another; they
        // are compared at the result screens below.
        auto settled = [](nlohmann::json props, const char* moving) {
            // props is taken by value, so erasing the moving key leaves the views themselves
            // intact.
            if (props.is_object()) props.erase(moving);
            return props;
        };
        if (settled(v["properties"], "st") != settled(first["properties"], "st")) {
            why = who + "'s room properties differ from client 0's";
            return false;
        }
        for (auto& [nick, props] : v["player_properties"].items()) {
            if (!first["player_properties"].contains(nick) ||
                settled(props, "score") != settled(first["player_properties"][nick], "score")) {
                why = who + "'s properties of " + nick + " differ from client 0's";
                return false;
            }
        }
        // One pet per player is expected, so a pet still without an owner, which RoomView leaves
        // out, shows up here.
        if (v["pets"].size() != first["players"].size()) {
            why = who + " sees " + std::to_string(v["pets"].size()) + " pets";
            return false;
        }
    }
    // Every result screen that two clients both showed, with the same entries. A player who joined just before a
    // round ended is on the lists of the clients that had heard of the join (perhaps without a name yet) and not
    // on the others': lists of different lengths, or with a nameless entry, are that race, not a disagreement.
    std::map<double, std::pair<size_t, nlohmann::json>> lists;
    // Tells whether two lists can be compared at all. Lists of 2 and 3 entries cannot, nor can two
    // of equal length when one has an empty name.
    const auto settled = [](const nlohmann::json& a, const nlohmann::json& b) {
        const auto nameless = [](const nlohmann::json& entries) {
            return std::any_of(entries.begin(), entries.end(),
                               [](const nlohmann::json& e) { return e.value("name", "").empty(); });
        };
        return a.size() == b.size() && !nameless(a) && !nameless(b);
    };
    for (size_t i = 0; i < views.size(); ++i) {
        for (const nlohmann::json& r : views[i].value("results", nlohmann::json::array())) {
            double round = r.value("round", 0.0);
            nlohmann::json entries = r.value("entries", nlohmann::json::array());
            // emplace keeps the first list seen for a round, and later clients are compared with
            // it. If client 0 has A at 10 and B at 5, and client 2 has A at 10 and B at 7, client
            // 2 is reported as differing from client 0.
            auto [it, fresh] = lists.emplace(round, std::make_pair(i, entries));
            if (!fresh && it->second.second != entries && settled(it->second.second, entries)) {
                why = "client " + std::to_string(i) + "'s score list at the end of the round that began at " +
                      std::to_string(round) + " differs from client " + std::to_string(it->second.first) + "'s";
                return false;
            }
        }
    }
    // Every pet where its owner has it.
    for (size_t i = 0; i < views.size(); ++i) {
        for (auto& [owner, pet] : views[i]["pets"].items()) {
            // The owner's own view is the one whose "you" equals the owner's name, so names must
            // be unique in the room for this lookup to be unambiguous.
            const nlohmann::json* truth = nullptr;
            for (const nlohmann::json& v : views)
                if (v["you"] == owner && v["pets"].contains(owner)) truth = &v["pets"][owner];
            if (!truth) {
                why = "nobody reports " + owner + "'s own pet";
                return false;
            }
            if (pet["pet"] != (*truth)["pet"]) {
                why = "client " + std::to_string(i) + " shows " + owner + " as " + pet["pet"].get<std::string>();
                return false;
            }
            // Straight-line distance: offsets of 0.2, 0 and 0.1 give a square of 0.05 and a
            // distance of about 0.22, which a tolerance of 0.25 accepts.
            double d2 = 0;
            for (int k = 0; k < 3; ++k) {
                double d = pet["position"][k].get<double>() - (*truth)["position"][k].get<double>();
                d2 += d * d;
            }
            if (std::sqrt(d2) > tolerance) {
                why = "client " + std::to_string(i) + " has " + owner + "'s pet " + std::to_string(std::sqrt(d2)) +
                      " m from where its owner has it";
                return false;
            }
        }
    }
    return true;
}

// Returns 1 if the server cannot start, the report cannot be written, a client leaves no usable
// report or one exits with a nonzero code; otherwise 0. A disagreement is recorded in the report
// and on stderr, not in this value.
int MultiplayerRun::RunClients(const RunnerOptions& options, const std::string& executable) {
    namespace fs = std::filesystem;
    room::RoomServer server;
    std::string error;
    if (!server.StartThread(&error)) {
        std::cerr << "brindlewick: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    // The process id keeps parallel runs apart; a folder left under the same id is removed first,
    // so old marker files are not counted.
    fs::path work = fs::temp_directory_path(ec) / ("bw-clients-" + std::to_string(::getpid()));
    fs::remove_all(work, ec);
    fs::create_directories(work / "barrier", ec);
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());
    const int n = options.clients;
    std::vector<pid_t> children;
    auto countFiles = [&](const char* prefix) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(work / "barrier", ec))
            count += entry.path().filename().string().rfind(prefix, 0) == 0;
        return count;
    };
    for (int i = 0; i < n; ++i) {
        // One after another: each client starts once the one before is in its room, so a random join finds it.
        auto joinWait = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Client i needs i joined files, so client 2 waits for two. After 20 seconds it is started
        // anyway, so one stuck client does not block the rest.
        while (i > 0 && countFiles("joined") < i && std::chrono::steady_clock::now() < joinWait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Each child gets its own report file, data folder and seed, so that they do not overwrite
        // each other; with seed 7 the third client runs with 9.
        std::vector<std::string> args = {executable,       "--headless",
                                         "--room-server",  address,
                                         "--room-expect",  std::to_string(n),
                                         "--room-barrier", (work / "barrier").string(),
                                         "--report",       (work / ("client" + std::to_string(i) + ".json")).string(),
                                         "--data-dir",     (work / ("data" + std::to_string(i))).string(),
                                         "--seed",         std::to_string(options.seed + static_cast<uint64_t>(i)),
                                         "--frames",       std::to_string(options.frames)};
        if (!options.scene.empty()) args.insert(args.end(), {"--scene", options.scene});
        // Each client plays the given script, else the scene's own (when it has one).
        if (!options.inputFile.empty())
            args.insert(args.end(), {"--input", options.inputFile});
        else if (options.noInput)
            args.push_back("--no-input");
        if (options.roundSeconds > 0)
            args.insert(args.end(), {"--round-seconds", std::to_string(options.roundSeconds)});
        if (options.resultSeconds > 0)
            args.insert(args.end(), {"--result-seconds", std::to_string(options.resultSeconds)});
        // The pointers refer to the strings in args, so args must be complete before this and
        // outlive the spawn call. The null entry ends the array, as posix_spawn requires.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string errPath = (work / ("client" + std::to_string(i) + ".err")).string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            std::cerr << "brindlewick: cannot start client " << i << "\n";
            continue;
        }
        children.push_back(pid);
    }
    // Every client reports once it sees the whole room; then they are let go together, so nobody leaves while
    // another is still looking.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60) +
                    std::chrono::milliseconds(static_cast<int64_t>(options.frames) * 1000 / 60);
    auto doneCount = [&] { return countFiles("done"); };
    std::vector<int> exits(children.size(), -1);
    size_t running = children.size();
    // The limit is 60 seconds plus the run's length at 60 frames a second: 600 frames add 10000
    // ms, which makes 70 seconds.
    while (running > 0 && std::chrono::steady_clock::now() < deadline) {
        // Needs all n clients, so two done files out of three release nobody. Later passes just
        // truncate and rewrite the same file.
        if (doneCount() == n) std::ofstream(work / "barrier" / "release").put('\n');
        if (countFiles("looked") == n) std::ofstream(work / "barrier" / "leave").put('\n');
        for (size_t i = 0; i < children.size(); ++i) {
            if (exits[i] != -1) continue;
            int status = 0;
            // With WNOHANG waitpid returns 0 at once for a running child, so one slow client does
            // not hold up the others.
            if (::waitpid(children[i], &status, WNOHANG) == children[i]) {
                // A child ended by a signal has no exit status and is recorded as 128.
                exits[i] = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
                --running;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (size_t i = 0; i < children.size(); ++i) {
        if (exits[i] != -1) continue;
        ::kill(children[i], SIGTERM);
        // Waiting here reaps the child, which would otherwise remain a zombie; 124 then marks it
        // as stopped at the deadline.
        int status = 0;
        ::waitpid(children[i], &status, 0);
        exits[i] = 124;
    }

    nlohmann::json report;
    report["scene"] = options.scene;
    report["seed"] = options.seed;
    report["room_server"] = address;
    nlohmann::json clients = nlohmann::json::array();
    nlohmann::json views = nlohmann::json::array();
    int exitCode = 0;
    for (int i = 0; i < n; ++i) {
        nlohmann::json entry;
        entry["client"] = i;
        entry["exit"] = i < static_cast<int>(exits.size()) ? exits[i] : -1;
        std::ifstream file(work / ("client" + std::to_string(i) + ".json"));
        // Parsing without exceptions turns a missing or damaged file into a discarded value, which
        // is handled as no report.
        nlohmann::json child = nlohmann::json::parse(file, nullptr, false);
        if (child.is_discarded() || !child.is_object()) {
            entry["error"] = "no report";
            exitCode = 1;
            // Keeps index i of views equal to client i, which ViewsAgree uses in its messages.
            views.push_back(nullptr);
        } else {
            nlohmann::json view = child.value("room", nlohmann::json());
            if (view.is_object())
                for (auto& [k, v] : view.items()) entry[k] = v;
            entry["frames"] = child.value("frames", 0);
            entry["log"] = child.value("log", nlohmann::json::array());
            views.push_back(view);
        }
        if (entry["exit"] != 0) exitCode = 1;
        clients.push_back(entry);
    }
    std::string why;
    bool agree = ViewsAgree(views, 0.25, why);
    report["clients"] = clients;
    report["agree"] = agree;
    if (!agree) report["disagreement"] = why;
    server.Stop();
    fs::remove_all(work, ec);
    const std::string text = report.dump(2) + "\n";
    if (options.report == "-") {
        std::cout << text << std::flush;
    } else {
        std::ofstream out(options.report, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::cerr << "brindlewick: cannot write the report to " << options.report << "\n";
            return 1;
        }
    }
    std::string roomName = "no room";
    if (!views.empty() && views[0].is_object() && views[0]["room"].is_string()) roomName = views[0]["room"];
    std::cerr << n << " clients in " << roomName
              << (agree ? ": their views agree\n" : ": their views differ (" + why + ")\n");
    return exitCode;
}

}  // namespace bw
