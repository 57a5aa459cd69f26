/*
 * Registers the game's report fields as callbacks and turns a finished JSON report into a few
 * lines of text. The lambdas given to ReportFields capture nothing; they read the game's static
 * and singleton state when they are called, so they must cope with a missing Game or pet.
 * GameSummary works from the JSON and the place names in LevelSequence, and has a fallback for
 * each field that is absent. The two halves are tied only by key names: a key renamed in a lambda
 * must be renamed in GameSummary too, or the fallback is printed.
 */
#include "GameReport.h"

#include "ReportFields.h"

#include "characters/EmotionHandler.h"
#include "interactions/ItemCollision.h"
#include "interactions/ItemInteract.h"
#include "level/Game.h"
#include "level/IAPStoreManager.h"
#include "level/LevelSequence.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "services/LeaderboardServices.h"

#include <algorithm>
#include <cstdio>

namespace bw {

void AddGameReportFields() {
    ReportFields::Add("score", [](Engine&) { return nlohmann::json(Game::TotalScore); });
    ReportFields::Add("level_progress", [](Engine&) {
        Game* game = Game::Instance.Get();
        // Without a Game the field stays a number, 0, rather than becoming null.
        return nlohmann::json(game ? game->CurrentProgress() : 0.0f);
    });
    ReportFields::Add("coins", [](Engine&) { return nlohmann::json(IAPStoreManager::GetNumCoins()); });
    ReportFields::Add("diamonds", [](Engine&) { return nlohmann::json(IAPStoreManager::GetNumDiamonds()); });
    // What each place of the run scored, place by place and in scene order within one: records paid through the
    // action button or a trigger, then knocks.
    ReportFields::AddAcrossScenes("scored", [](Engine& engine) {
        nlohmann::json items = nlohmann::json::array();
        const Scene& scene = engine.CurrentScene();
        for (const ItemInteract* item : scene.FindComponents<ItemInteract>(true)) {
            if (item->Interacted) {
                // No "knocked" key is written here; GameSummary reads an absent one as false.
                items.push_back({{"item", item->ItemName}, {"points", item->CollisionScore}, {"scene", scene.Name()}});
            }
        }
        for (const ItemCollision* item : scene.FindComponents<ItemCollision>(true)) {
            if (item->Collided) {
                items.push_back({{"item", item->ItemName},
                                 {"points", item->CollisionScore},
                                 {"knocked", true},
                                 {"scene", scene.Name()}});
            }
        }
        return items;
    });
    // The missions completed in each visit of the run, in the order they were done, with the names the mission
    // panel shows.
    ReportFields::AddAcrossScenes("missions", [](Engine& engine) {
        nlohmann::json missions = nlohmann::json::array();
        Game* game = Game::Instance.Get();
        // Without a Game the field is an empty array, which GameSummary prints as "none yet".
        if (!game) return missions;
        const LeaderboardServices* services = LeaderboardServices::Instance.Get();
        for (const std::string& name : game->CompletedMissionNames) {
            // A mission without a display name gets an empty title, for which GameSummary falls
            // back to the name.
            const std::string* title = services ? services->DisplayName(LeaderboardServices::KeyOf(name)) : nullptr;
            missions.push_back(
                {{"name", name}, {"title", title ? *title : std::string()}, {"scene", engine.CurrentScene().Name()}});
        }
        return missions;
    });
    // The people who reacted to the pet, in the order they did.
    ReportFields::Add("reactions", [](Engine&) { return nlohmann::json(EmotionHandler::Reactions()); });
    // The pet the place plays with; outside a place, the one the menu chose (if it has chosen yet).
    ReportFields::Add("pet", [](Engine&) {
        Game* game = Game::Instance.Get();
        SceneObject* pet = game ? game->PetPlayer.Get() : nullptr;
        if (pet) return nlohmann::json(pet->Name());
        // Both arms are wrapped as JSON so that the conditional has one type; null stands for no
        // choice yet.
        return Game::PetName ? nlohmann::json(*Game::PetName) : nlohmann::json(nullptr);
    });
    ReportFields::Add("accessory", [](Engine&) {
        return Game::CurrentAccessory.empty() ? nlohmann::json(nullptr) : nlohmann::json(Game::CurrentAccessory);
    });
}

namespace {

// Counts log entries whose text starts with prefix: rfind with position 0 tests only the start, so
// "HandleJump" matches "HandleJump now" but not "after HandleJump". An entry without text never
// matches. The prefixes passed by GameSummary must equal the wording of the log calls; if that
// wording changes, the count silently drops to 0.
int CountLines(const nlohmann::json& report, const char* prefix) {
    int count = 0;
    if (!report.contains("log")) return 0;
    for (const auto& line : report["log"]) {
        if (line.value("text", "").rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

// "1 diamond", "2 diamonds", "0 diamonds".
std::string Counted(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 || n == -1 ? one : many);
}

// "House" for a place's scene, the scene's own name for anything else.
std::string PlaceName(const std::string& scene) {
    for (const auto& [place, placeScene] : LevelSequence::PlaceScenes()) {
        if (placeScene == scene) return place;
    }
    return scene;
}

}  // namespace

std::string GameSummary(const nlohmann::json& report) {
    // A run through several places says where each record was paid: "House: Sofa +10; Garden: Swing +5".
    std::string scored;
    if (report.contains("scored")) {
        const nlohmann::json& items = report["scored"];
        const std::string runScene = report.value("scene", "");
        // True as soon as one record was paid outside the scene named by the report. A run whose
        // records all belong to that scene is then listed without place names, as "Sofa +10, Lamp
        // +5". A record without a scene counts as belonging to the report's scene.
        const bool elsewhere = std::any_of(items.begin(), items.end(), [&](const nlohmann::json& item) {
            return item.value("scene", runScene) != runScene;
        });
        std::string lastScene;
        for (const auto& item : items) {
            const std::string scene = item.value("scene", runScene);
            // Starts a new group at the first record and, in a run through several places,
            // whenever the scene changes from the record before. Records are not regrouped, so
            // going House, Garden, House prints House twice. Within a group the separator is a
            // comma, between groups a semicolon.
            if (scored.empty() || (elsewhere && scene != lastScene)) {
                if (!scored.empty()) scored += "; ";
                if (elsewhere) scored += PlaceName(scene) + ": ";
                lastScene = scene;
            } else {
                scored += ", ";
            }
            scored += item.value("item", "?") + " +" + std::to_string(item.value("points", 0));
            if (item.value("knocked", false)) scored += " (knocked)";
        }
    }
    if (scored.empty()) scored = "nothing yet";
    std::string reactions;
    if (report.contains("reactions")) {
        for (const auto& person : report["reactions"]) {
            if (!reactions.empty()) reactions += ", ";
            reactions += person.is_string() ? person.get<std::string>() : "?";
        }
    }
    if (reactions.empty()) reactions = "nobody yet";
    std::string missions;
    if (report.contains("missions")) {
        for (const auto& mission : report["missions"]) {
            if (!missions.empty()) missions += ", ";
            const std::string title = mission.value("title", "");
            missions += title.empty() ? mission.value("name", "?") : title;
        }
    }
    if (missions.empty()) missions = "none yet";
    // "House (scene Game)" for a place, the scene's name alone for anything else.
    const std::string scene = report.value("scene", "?");
    std::string where = scene;
    for (const auto& [place, placeScene] : LevelSequence::PlaceScenes()) {
        // A place named like its scene keeps the plain name, which avoids text such as "Garden
        // (scene Garden)".
        if (placeScene == scene && place != scene) where = place + " (scene " + scene + ")";
    }
    // The "pet" field can be null, and value() uses its default only for an absent key and throws
    // on a value of the wrong type. Hence the explicit string test.
    const std::string pet =
        report.contains("pet") && report["pet"].is_string() ? report["pet"].get<std::string>() : "none";
    const int frames = report.value("frames", 0);
    char time[64];
    std::snprintf(time, sizeof time, "%.1f s of game time", report.value("game_time", 0.0));
    char progress[32];
    // Progress is a fraction, so 0.426 is printed as "43%".
    std::snprintf(progress, sizeof progress, "%.0f%%", 100.0 * report.value("level_progress", 0.0));
    std::string text;
    text += where + ": " + Counted(frames, "frame", "frames") + ", " + time + "\n";
    text += "  pet: " + pet + "\n";
    text += "  action button: " + std::to_string(CountLines(report, "HandleObjectAction HandleAction")) +
            "   jumps: " + std::to_string(CountLines(report, "HandleJump")) +
            "   paw hits: " + std::to_string(CountLines(report, "HandlePunch")) +
            "   picked up: " + Counted(CountLines(report, "Add Coins"), "coin", "coins") + ", " +
            Counted(CountLines(report, "Add Diamond"), "diamond", "diamonds") + "\n";
    text += "  score: " + std::to_string(report.value("score", 0)) + "   level progress: " + progress + "\n";
    text += "  balance: " + Counted(report.value("coins", 0), "coin", "coins") + ", " +
            Counted(report.value("diamonds", 0), "diamond", "diamonds") + "\n";
    text += "  scored: " + scored + "\n";
    text += "  reactions: " + reactions + "\n";
    text += "  missions: " + missions + "\n";
    return text;
}

}  // namespace bw
