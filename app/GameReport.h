#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace bw {

// The game's own report fields: score (total), level_progress, coins and diamonds (balances), pet, and scored
// (each record the visit paid: {"item", "points"}, with "knocked": true for an impact). Safe to call again.
void AddGameReportFields();

// A few readable lines about a finished run, for a person at a terminal.
std::string GameSummary(const nlohmann::json& report);

}  // namespace bw
