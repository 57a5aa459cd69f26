#pragma once

#include "RunnerOptions.h"

#include <nlohmann/json.hpp>

#include <string>

namespace bw {

class Engine;

// Headless multiplayer: what one client sees of its room, and the --clients run that starts several clients on
// one room server and compares what they saw.
class MultiplayerRun {
  public:
    // The client's view: room, players, master, properties, and every networked pet (owner, pet, position).
    // Null when the scene has no lobby.
    static nlohmann::json RoomView(Engine& engine);
    // True once the room holds `expectedPlayers` and a pet of each has loaded here.
    static bool RoomComplete(Engine& engine, int expectedPlayers);
    // Whether the views agree: the same room, players, master and properties, and every pet within `tolerance`
    // metres of where its owner sees it. `why` names the first difference.
    static bool ViewsAgree(const nlohmann::json& views, double tolerance, std::string& why);

    // The --clients run: a room server in this process, one child process per client, the combined report.
    static int RunClients(const RunnerOptions& options, const std::string& executable);
};

}  // namespace bw
