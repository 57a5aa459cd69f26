#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Engine;

// Extra fields of the headless run's report. A system that has something to report (score, coins) adds a
// field once, at start-up:
//   ReportFields::Add("coins", [](Engine& e) { return nlohmann::json(Wallet::Coins()); });
// Each field is computed after the last frame, while the scene is still loaded, in the order added. A field
// may not replace one of the runner's own (scene, frames, game_time, seed, state_hash, objects, log,
// error, input, watch, scenes).
// A field added with AddAcrossScenes covers the whole run instead: it gives an array for one scene, computed as
// the run leaves each scene (SceneTrail keeps those) and after the last frame, and the report joins them in order.
class ReportFields {
  public:
    using Field = std::function<nlohmann::json(Engine&)>;

    // Adds or replaces a field; false (nothing added) for a name the runner writes itself.
    static bool Add(std::string name, Field field);
    // The same for a field that covers every scene of the run; `field` must give an array.
    static bool AddAcrossScenes(std::string name, Field field);
    static void Remove(std::string_view name);
    static void Clear();
    // What the across-scene fields give for the scene the run is leaving, appended to `kept` ({name: [...]}).
    static void KeepLeaving(nlohmann::json& kept, Engine& engine);
    // Every field into the report; an across-scene field is what `kept` holds for it followed by what it gives now.
    static void FillInto(nlohmann::json& report, Engine& engine, const nlohmann::json& kept = nullptr);
    static bool IsReserved(std::string_view name);

  private:
    struct Entry {
        std::string name;
        Field field;
        bool acrossScenes = false;
    };
    static bool Put(std::string name, Field field, bool acrossScenes);
    static std::vector<Entry>& Entries();
};

}  // namespace bw
