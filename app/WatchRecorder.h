#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace bw {

class Scene;

// What `--watch NAME` records: after every frame, the world position and active flags of the first object of each
// watched name (active or not). The report's "watch" field maps each name to one entry per frame:
//   {"frame": 1, "position": [x, y, z], "active": true, "active_in_hierarchy": true}
// or {"frame": 1, "present": false} for a frame in which no object had that name.
class WatchRecorder {
  public:
    explicit WatchRecorder(std::vector<std::string> names);

    bool Empty() const { return mTracks.empty(); }
    void Record(const Scene& scene, int frame);
    // One warning line for each name that no frame found.
    void WarnAboutNamesNeverFound() const;
    nlohmann::json Report() const;

  private:
    struct Track {
        std::string name;
        nlohmann::json frames = nlohmann::json::array();
        bool everFound = false;
    };
    std::vector<Track> mTracks;
};

}  // namespace bw
