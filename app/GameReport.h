#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace bw {

// The game's own report fields: score, level_progress, coins, diamonds, pet and actions (action-button presses
// the pet acted on). Added once; safe to call again.
void AddGameReportFields();

// A few readable lines about a finished run, for a person at a terminal.
std::string GameSummary(const nlohmann::json& report);

}  // namespace bw
