/*
 * Turns a named event with key/value data into one log line and one entry in a list that lives for
 * the whole process. Listing and counting read that same list, so a reset empties both.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"

namespace bw {

namespace {

// Built on first use, so the list exists whenever an event arrives.
std::vector<Analytics::Event>& Stored() {
    static std::vector<Analytics::Event> events;
    return events;
}

}  // namespace

void Analytics::CustomEvent(std::string_view name, const EventData& data) {
    std::string line = "Analytics ";
    line += name;
    for (const auto& [key, value] : data) {
        line += ' ';
        line += key;
        line += '=';
        line += value;
    }
    Log::Info(line);
    Stored().push_back(Event{std::string(name), data});
}

const std::vector<Analytics::Event>& Analytics::Events() { return Stored(); }

size_t Analytics::Count(std::string_view name) {
    size_t n = 0;
    for (const Event& e : Stored()) n += e.name == name ? 1 : 0;
    return n;
}

void Analytics::ResetStatics() { Stored().clear(); }

}  // namespace bw
