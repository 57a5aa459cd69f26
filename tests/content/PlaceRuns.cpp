/*
 * Builds the options for headless place runs, turns live scene state into JSON report fields, and
 * reads finished reports back. The functions that take an Engine match the callbacks given to
 * ReportFields::Add, so they are registered before Runner::Execute and their results are read from
 * the outcome's report under the registered name. ExpectNamedObjects does that whole round trip
 * itself, while PlaceSceneTest resets the log echo, store and report fields that tests share.
 */
#include "PlaceRuns.h"

#include "ReportFields.h"

#include "characters/EmotionHandler.h"
#include "interactions/ItemInteract.h"
#include "level/Coin.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/KeyValueStore.h"

#include <cstdlib>
#include <map>

namespace bw::test {

std::filesystem::path SourceDir() {
    const char* content = std::getenv("BW_CONTENT_DIR");
    // With BW_CONTENT_DIR set to /work/content this gives /work, and callers append content/...
    // again. A trailing slash would cost only the slash, so the variable must be set without one.
    return content ? std::filesystem::path(content).parent_path() : std::filesystem::current_path();
}

nlohmann::json CountComponentTypes(Engine& engine) {
    std::map<std::string, int> counts;
    // A new key starts at zero, so a type missing from the scene has no entry rather than a count
    // of 0.
    for (const Component* c : engine.CurrentScene().FindComponents<Component>(true)) ++counts[c->TypeName()];
    return nlohmann::json(counts);
}

nlohmann::json CoinsLeft(Engine& engine) { return nlohmann::json(engine.CurrentScene().FindComponents<Coin>().size()); }

nlohmann::json InteractedFlags(Engine& engine, const std::vector<std::string>& names) {
    nlohmann::json flags = nlohmann::json::object();
    for (const std::string& name : names) {
        const SceneObject* o = engine.CurrentScene().Find(name, true);
        // A missing object and a missing record both end as false, so each requested name gets a
        // key, but a misspelt name looks the same as one not yet paid out.
        const ItemInteract* record = o ? o->GetComponent<ItemInteract>() : nullptr;
        flags[name] = record != nullptr && record->Interacted;
    }
    return flags;
}

nlohmann::json PeopleReacted(Engine& engine) {
    nlohmann::json reacted = nlohmann::json::object();
    // Entries are keyed by object name, so of two people with the same name only the last one
    // visited is kept.
    for (const EmotionHandler* person : engine.CurrentScene().FindComponents<EmotionHandler>(true))
        reacted[person->Object().Name()] = person->Active;
    return reacted;
}

std::vector<std::string> MissionNames(const nlohmann::json& report) {
    std::vector<std::string> names;
    // The report is const, so a lookup cannot add a missing key: "missions" must be present, and
    // each entry needs a string "name".
    for (const auto& mission : report["missions"]) names.push_back(mission["name"]);
    return names;
}

RunnerOptions PlaceRun(const std::string& scene, int frames) {
    RunnerOptions o;
    o.headless = true;
    o.scene = scene;
    o.frames = frames;
    o.framesGiven = true;
    o.noInput = true;
    o.seed = 11;
    return o;
}

RunnerOptions DemoReplay(const std::string& scene, int frameLimit) {
    // Starting from PlaceRun keeps the seed and headless settings the same for both sorts of run;
    // only the input source differs.
    RunnerOptions o = PlaceRun(scene, frameLimit);
    o.noInput = false;
    o.inputFile = (SourceDir() / "content/scripts" / (scene + ".input")).string();
    return o;
}

std::vector<std::string> LinesAtLevel(const nlohmann::json& report, const std::string& level) {
    std::vector<std::string> lines;
    for (const auto& line : report["log"]) {
        if (line["level"] == level) lines.push_back(line["text"]);
    }
    return lines;
}

void ExpectNamedObjects(const std::string& scene, const std::vector<NamedObject>& expected) {
    // The callback holds `expected` by reference, which works because the run that calls it
    // finishes inside this function.
    ReportFields::Add("named_objects", [&expected](Engine& engine) {
        nlohmann::json found = nlohmann::json::object();
        for (const NamedObject& e : expected) {
            const SceneObject* o = engine.CurrentScene().Find(e.name, true);
            // An absent object gets no key, which the contains check below reports by name.
            // ActiveSelf is the object's own flag, whatever its parents' state.
            if (o) found[e.name] = {{"tag", o->Tag()}, {"active", o->ActiveSelf()}};
        }
        return found;
    });
    const Runner::Outcome out = Runner(PlaceRun(scene, 0)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const nlohmann::json& found = out.report["named_objects"];
    for (const NamedObject& e : expected) {
        // This must come before the lookups, since indexing a const JSON object needs an existing
        // key. A failure returns from this helper only; the calling test carries on.
        ASSERT_TRUE(found.contains(e.name)) << e.name;
        EXPECT_EQ(found[e.name]["tag"], e.tag) << e.name;
        EXPECT_EQ(found[e.name]["active"], e.active) << e.name;
    }
}

PlaceSceneTest::PlaceSceneTest() {
    Log::SetEcho(false);
    KeyValueStore::SetCurrent(nullptr);
}

PlaceSceneTest::~PlaceSceneTest() {
    ReportFields::Clear();
    KeyValueStore::SetCurrent(nullptr);
    Log::SetEcho(true);
}

}  // namespace bw::test
