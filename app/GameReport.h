#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace bw {

// The game's own report fields: score (total), level_progress, coins and diamonds (balances), pet, and, over
// every scene of the run, scored (each record a visit paid: {"item", "points", "scene"}, with "knocked": true for
// an impact) and missions ({"name", "title", "scene"}). Safe to call again.
void AddGameReportFields();

// A few readable lines about a finished run, for a person at a terminal.
std::string GameSummary(const nlohmann::json& report);

}  // namespace bw
