#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/room/RoomService.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bw {

class RigidBody;

// A prop of a multiplayer scene that flies up when a pet bumps it and scores for the bumping player, on that
// player's client; `ResetTime` seconds later that client puts it back on every client.
class NetworkItemCollission : public Component, public RpcReceiver {
  public:
    float UpForce = 5;
    bool Collided = false;
    float ResetTime = 10;
    bool DoResetAfterTime = true;
    int Score = 25;
    Ref<RigidBody> rigidbody;
    glm::vec3 initialPos{0.0f};
    glm::vec3 intialRot{0.0f};

    void SetPosRotNetwork();
    bool OnRpc(const RpcMessage& message) override;

    void OnStart() override;
    void OnContactEnter(const Contact& contact) override;

    static void Describe(ClassInfo<NetworkItemCollission>& c);

  private:
    Routine ResetRoutine();
    glm::quat mInitialRotation{1, 0, 0, 0};
};

}  // namespace bw
