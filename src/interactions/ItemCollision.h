#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

class RigidBody;

// The score of knocking a loose object about. The first impact by the pet (or a vehicle, or an object tagged
// "CollideObject") pays CollisionScore, throws the object up and plays its impact sound: the ceramic clink, the
// tin sound or a random thud. Every such impact reports to the object's mission counter. A glass or ceramic
// object also breaks audibly on every floor contact. Without a level controller the score and the sounds are
// skipped; the push, the mission counter and the emotions still happen.
class ItemCollision : public Component {
  public:
    static constexpr std::string_view FloorNamePart = "Floor";

    std::string ItemName;
    int CollisionScore = 0;
    bool IsGlassCeramic = false;
    // Ignored when IsGlassCeramic is set.
    bool IsTin = false;
    bool Collided = false;
    float UpForce = 7.5f;
    // A heavy knock shakes the camera this much (metres) on the first impact; 0 leaves it still.
    float ShakeCamera = 0;
    // The object's own body, taken at the start step; may be absent.
    Ref<RigidBody> rigidbody;

    void OnStart() override;
    void OnContactEnter(const Contact& contact) override;

    // The pet root, vehicles and "CollideObject"s knock items over.
    static bool IsKnocker(const SceneObject& other);

    static void Describe(ClassInfo<ItemCollision>& c);

  private:
    void FirstImpact();
};

}  // namespace bw
