/*
 * Keeps one track per watched name and appends one JSON entry to each track every time a frame is
 * recorded. The report and the final warnings are both read from those tracks, so they make sense
 * once recording is done.
 */
#include "WatchRecorder.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace bw {

WatchRecorder::WatchRecorder(std::vector<std::string> names) {
    for (std::string& name : names) {
        bool seen = false;
        // A repeated name is dropped, or its frames would be recorded twice under one report key.
        for (const Track& t : mTracks) seen = seen || t.name == name;
        if (!seen) mTracks.push_back(Track{std::move(name)});
    }
}

void WatchRecorder::Record(const Scene& scene, int frame) {
    for (Track& track : mTracks) {
        // Looked up afresh each frame, so no pointer outlives its object and a replacement of the
        // same name is picked up.
        const SceneObject* object = scene.Find(track.name, true);
        if (!object) {
            track.frames.push_back({{"frame", frame}, {"present", false}});
            continue;
        }
        track.everFound = true;
        const glm::vec3 p = object->GetTransform().Position();
        track.frames.push_back({{"frame", frame},
                                {"position", {p.x, p.y, p.z}},
                                {"active", object->ActiveSelf()},
                                {"active_in_hierarchy", object->ActiveInHierarchy()}});
    }
}

void WatchRecorder::WarnAboutNamesNeverFound() const {
    for (const Track& track : mTracks) {
        if (!track.everFound) Log::Warning("--watch " + track.name + ": no object by that name in any frame");
    }
}

nlohmann::json WatchRecorder::Report() const {
    nlohmann::json out = nlohmann::json::object();
    for (const Track& track : mTracks) out[track.name] = track.frames;
    return out;
}

}  // namespace bw
