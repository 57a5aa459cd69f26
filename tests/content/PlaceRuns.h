#pragma once

#include "Runner.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bw {
class Engine;
}

namespace bw::test {

// The source tree: BW_CONTENT_DIR's parent, else the working folder.
std::filesystem::path SourceDir();

// A headless run of a shipped place with a fixed seed and no input script, for `frames` frames.
RunnerOptions PlaceRun(const std::string& scene, int frames);
// The place's shipped demo (content/scripts/<scene>.input) with the same seed, until the script quits or
// `frameLimit` frames have run.
RunnerOptions DemoReplay(const std::string& scene, int frameLimit);

// The texts of the report's log lines at one level ("info", "warning", "error").
std::vector<std::string> LinesAtLevel(const nlohmann::json& report, const std::string& level);

// Report fields the place tests share (ReportFields::Add them before the run):
// every component type in the place with its count, inactive objects included;
nlohmann::json CountComponentTypes(Engine& engine);
// the coins still lying about;
nlohmann::json CoinsLeft(Engine& engine);
// for each named object, whether its scoring record has paid out (false when the object or record is gone);
nlohmann::json InteractedFlags(Engine& engine, const std::vector<std::string>& names);
// for each person (an object with an EmotionHandler), whether they have reacted this visit.
nlohmann::json PeopleReacted(Engine& engine);
// The names of the missions a report lists as completed, in order.
std::vector<std::string> MissionNames(const nlohmann::json& report);

// An object the game code finds by name, with the tag and active flag the scene file gives it.
struct NamedObject {
    const char* name;
    const char* tag;
    bool active;
};
// Loads the place (frame 0 only: what the file holds, before any start step) and checks each object.
void ExpectNamedObjects(const std::string& scene, const std::vector<NamedObject>& expected);

// Every run starts from an empty store, as on a fresh machine: the first-run help shows, nothing is saved.
class PlaceSceneTest : public ::testing::Test {
  protected:
    PlaceSceneTest();
    ~PlaceSceneTest() override;
};

}  // namespace bw::test
