#include "ReportFields.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace bw {

std::vector<ReportFields::Entry>& ReportFields::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

bool ReportFields::IsReserved(std::string_view name) {
    static const char* cReserved[] = {"scene", "frames", "game_time", "seed",  "state_hash", "objects",
                                      "log",   "error",  "input",     "watch", "scenes"};
    return std::any_of(std::begin(cReserved), std::end(cReserved), [&](const char* r) { return name == r; });
}

bool ReportFields::Add(std::string name, Field field) {
    if (IsReserved(name)) {
        Log::Warning("Report field \"" + name + "\" not added: the runner writes it itself");
        return false;
    }
    for (Entry& e : Entries()) {
        if (e.name == name) {
            e.field = std::move(field);
            return true;
        }
    }
    Entries().push_back(Entry{std::move(name), std::move(field)});
    return true;
}

void ReportFields::Remove(std::string_view name) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.name == name; });
}

void ReportFields::Clear() { Entries().clear(); }

void ReportFields::FillInto(nlohmann::json& report, Engine& engine) {
    for (const Entry& e : Entries()) report[e.name] = e.field(engine);
}

}  // namespace bw
