#include "GameReport.h"

#include "ReportFields.h"

#include "level/Game.h"
#include "level/IAPStoreManager.h"
#include "platform/core/Engine.h"

#include <cstdio>

namespace bw {

void AddGameReportFields() {
    ReportFields::Add("score", [](Engine&) { return nlohmann::json(Game::TotalScore); });
    ReportFields::Add("level_progress", [](Engine&) {
        Game* game = Game::Instance.Get();
        return nlohmann::json(game ? game->CurrentProgress() : 0.0f);
    });
    ReportFields::Add("coins", [](Engine&) { return nlohmann::json(IAPStoreManager::GetNumCoins()); });
    ReportFields::Add("diamonds", [](Engine&) { return nlohmann::json(IAPStoreManager::GetNumDiamonds()); });
    ReportFields::Add("pet", [](Engine&) {
        Game* game = Game::Instance.Get();
        SceneObject* pet = game ? game->PetPlayer.Get() : nullptr;
        return pet ? nlohmann::json(pet->Name()) : nlohmann::json(nullptr);
    });
}

std::string GameSummary(const nlohmann::json& report) {
    int actions = 0;
    if (report.contains("log")) {
        for (const auto& line : report["log"]) {
            if (line.value("text", "").find("HandleObjectAction HandleAction") != std::string::npos) ++actions;
        }
    }
    char text[512];
    std::snprintf(text, sizeof text,
                  "%s: %d frames, %.1f s of game time\n"
                  "  pet: %s\n"
                  "  actions: %d\n"
                  "  score: %d   level progress: %.0f%%\n"
                  "  coins: %d   diamonds: %d\n",
                  report.value("scene", "?").c_str(), report.value("frames", 0), report.value("game_time", 0.0),
                  report.contains("pet") && report["pet"].is_string() ? report["pet"].get<std::string>().c_str()
                                                                      : "none",
                  actions, report.value("score", 0), 100.0 * report.value("level_progress", 0.0),
                  report.value("coins", 0), report.value("diamonds", 0));
    return text;
}

}  // namespace bw
