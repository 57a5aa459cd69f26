#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace bw::test {

// Records what happened, in order, as (event, subject, other) names. Tests ask it questions:
// recorder.Contains("TriggerEnter", "Pet", "Bowl") or compare Sequence() to an expected table.
class EventRecorder {
  public:
    struct Event {
        std::string kind;
        std::string subject;
        std::string other;
        friend bool operator==(const Event& a, const Event& b) {
            return a.kind == b.kind && a.subject == b.subject && a.other == b.other;
        }
    };

    void Record(std::string kind, std::string subject, std::string other = {}) {
        mEvents.push_back({std::move(kind), std::move(subject), std::move(other)});
    }
    bool Contains(std::string_view kind, std::string_view subject, std::string_view other = {}) const {
        return std::any_of(mEvents.begin(), mEvents.end(), [&](const Event& e) {
            return e.kind == kind && e.subject == subject && (other.empty() || e.other == other);
        });
    }
    size_t Count(std::string_view kind) const {
        return static_cast<size_t>(
            std::count_if(mEvents.begin(), mEvents.end(), [&](const Event& e) { return e.kind == kind; }));
    }
    // "kind subject" strings (with " other" when set), in order.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const Event& e : mEvents) out.push_back(e.kind + " " + e.subject + (e.other.empty() ? "" : " " + e.other));
        return out;
    }
    const std::vector<Event>& Events() const { return mEvents; }
    void Clear() { mEvents.clear(); }

  private:
    std::vector<Event> mEvents;
};

}  // namespace bw::test
