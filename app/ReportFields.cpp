/*
 * Holds one process-wide list of named callbacks and turns them into JSON values for the run's
 * report. Both ways of adding go through Put, which checks the name. KeepLeaving gathers the
 * arrays of the across-scene fields, and FillInto later joins them with what the same callbacks
 * give at the end. Callbacks run only inside those two, so the engine passed in must still hold
 * the scene they read.
 */
#include "ReportFields.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace bw {

// The list is built on first use, so adding a field does not depend on the order in which static
// objects are initialised.
std::vector<ReportFields::Entry>& ReportFields::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

bool ReportFields::IsReserved(std::string_view name) {
    static const char* cReserved[] = {"scene", "frames", "game_time", "seed",  "state_hash", "objects",
                                      "log",   "error",  "input",     "watch", "scenes"};
    return std::any_of(std::begin(cReserved), std::end(cReserved), [&](const char* r) { return name == r; });
}

bool ReportFields::Add(std::string name, Field field) { return Put(std::move(name), std::move(field), false); }

bool ReportFields::AddAcrossScenes(std::string name, Field field) {
    return Put(std::move(name), std::move(field), true);
}

bool ReportFields::Put(std::string name, Field field, bool acrossScenes) {
    if (IsReserved(name)) {
        Log::Warning("Report field \"" + name + "\" not added: the runner writes it itself");
        return false;
    }
    for (Entry& e : Entries()) {
        // A repeated name is overwritten in place: the field keeps its position in the order and
        // may change between single-scene and across-scene.
        if (e.name == name) {
            e.field = std::move(field);
            e.acrossScenes = acrossScenes;
            return true;
        }
    }
    Entries().push_back(Entry{std::move(name), std::move(field), acrossScenes});
    return true;
}

void ReportFields::Remove(std::string_view name) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.name == name; });
}

void ReportFields::Clear() { Entries().clear(); }

namespace {

void Append(nlohmann::json& into, nlohmann::json items, const std::string& name) {
    if (!items.is_array()) {
        Log::Warning("Report field \"" + name + "\" covers every scene but gave no list; left out for this scene");
        return;
    }
    for (auto& item : items) into.push_back(std::move(item));
}

}  // namespace

void ReportFields::KeepLeaving(nlohmann::json& kept, Engine& engine) {
    for (const Entry& e : Entries()) {
        if (!e.acrossScenes) continue;
        nlohmann::json& list = kept[e.name];
        if (!list.is_array()) list = nlohmann::json::array();
        Append(list, e.field(engine), e.name);
    }
}

void ReportFields::FillInto(nlohmann::json& report, Engine& engine, const nlohmann::json& kept) {
    for (const Entry& e : Entries()) {
        if (!e.acrossScenes) {
            report[e.name] = e.field(engine);
            continue;
        }
        // With [3] kept for a field that now gives [5], the report gets [3, 5]; when nothing was
        // kept the list starts empty.
        nlohmann::json list = kept.is_object() && kept.contains(e.name) ? kept[e.name] : nlohmann::json::array();
        Append(list, e.field(engine), e.name);
        report[e.name] = std::move(list);
    }
}

}  // namespace bw
