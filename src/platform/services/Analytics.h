#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Custom analytics events: a name and key/value data. There is no analytics backend in this build, so an event
// is written as one log line ("Analytics level name=Game") and kept in memory for the run, where tests and the
// headless report read it.
class Analytics {
  public:
    using EventData = std::map<std::string, std::string>;
    struct Event {
        std::string name;
        EventData data;
    };

    static void CustomEvent(std::string_view name, const EventData& data);

    // Every event of this run, in order.
    static const std::vector<Event>& Events();
    // How many events of that name were sent.
    static size_t Count(std::string_view name);
    // Forgets the events; registered as a statics reset.
    static void ResetStatics();
};

}  // namespace bw
