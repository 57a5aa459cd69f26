/*
 * Answers questions about the recorded events by scanning the whole list afresh on a call, with
 * nothing cached. Clip and object names must match exactly, including case.
 */
#include "platform/audio/AudioRecorder.h"

#include <algorithm>

namespace bw {

const char* AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "Play";
        case AudioEventKind::Stop: return "Stop";
        case AudioEventKind::OneShot: return "OneShot";
    }
    // Reached only by a value outside the enumerators, which a cast from int can produce.
    return "Play";
}

bool AudioRecorder::Contains(AudioEventKind kind, std::string_view clip, std::string_view object) const {
    return std::any_of(mEvents.begin(), mEvents.end(),
                       [&](const AudioEvent& e) { return e.kind == kind && e.clip == clip && e.object == object; });
}

size_t AudioRecorder::Count(AudioEventKind kind, std::string_view clip) const {
    return static_cast<size_t>(std::count_if(mEvents.begin(), mEvents.end(),
                                             [&](const AudioEvent& e) { return e.kind == kind && e.clip == clip; }));
}

size_t AudioRecorder::Count(AudioEventKind kind) const {
    return static_cast<size_t>(
        std::count_if(mEvents.begin(), mEvents.end(), [&](const AudioEvent& e) { return e.kind == kind; }));
}

// Volume and frame are left out, so events that differ only in those give equal lines.
std::vector<std::string> AudioRecorder::Lines() const {
    std::vector<std::string> out;
    for (const AudioEvent& e : mEvents) {
        out.push_back(std::string(AudioEventKindName(e.kind)) + " " + e.clip + " on " + e.object);
    }
    return out;
}

}  // namespace bw
