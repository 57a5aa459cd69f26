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
class ReportFields {
  public:
    using Field = std::function<nlohmann::json(Engine&)>;

    // Adds or replaces a field; false (nothing added) for a name the runner writes itself.
    static bool Add(std::string name, Field field);
    static void Remove(std::string_view name);
    static void Clear();
    static void FillInto(nlohmann::json& report, Engine& engine);
    static bool IsReserved(std::string_view name);

  private:
    struct Entry {
        std::string name;
        Field field;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace bw
