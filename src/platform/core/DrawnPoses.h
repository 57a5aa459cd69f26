#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace bw {

class Transform;

// Where the picture shows things this frame, where that is not where they are. The physics world steps at its
// own rate, so a body it moves is drawn between the poses of its last two steps; a follow camera is drawn
// trailing where its target is drawn. Game code, the simulation and anything saved or hashed read the real
// placements; only the render snapshot (and what works out how the picture looks, like a camera that follows
// something drawn) asks here.
//
// An entry gives the drawn world pose of one transform; everything below it is drawn carried along. An entry
// holds only while its transform is still where it was when the entry was made: code that moves the transform
// later in the frame sees it drawn where it put it. The scene owns one list; the engine clears it at the start
// of every frame, and whoever moves a transform by a jump (a teleport) forgets its entry at once.
class DrawnPoses {
  public:
    struct Entry {
        const Transform* transform = nullptr;  // null once forgotten
        glm::vec3 realPosition{0.0f};
        glm::quat realRotation{1, 0, 0, 0};
        glm::vec3 drawnPosition{0.0f};
        glm::quat drawnRotation{1, 0, 0, 0};
        glm::mat4 correction{1.0f};  // real world placement to drawn, for anything at or below the transform
    };

    DrawnPoses();

    void Clear();
    // The transform is drawn at this world pose this frame (its scale as it is).
    void Set(const Transform& transform, const glm::vec3& position, const glm::quat& rotation);
    void Forget(const Transform& transform);
    bool Empty() const { return mEntries.empty(); }
    // In the order they were set; forgotten ones have a null transform.
    const std::vector<Entry>& Entries() const { return mEntries; }

    // The entry that places `transform` on screen: its own or the nearest one above it that still holds.
    const Entry* Find(const Transform& transform) const;
    glm::mat4 LocalToWorld(const Transform& transform) const;
    glm::vec3 Position(const Transform& transform) const;
    glm::quat Rotation(const Transform& transform) const;

  private:
    const Entry* Own(const Transform& transform) const;

    std::vector<Entry> mEntries;
    uint64_t mEpoch;  // unique to each clear of every list, so a transform's mark from another frame never matches
};

}  // namespace bw
