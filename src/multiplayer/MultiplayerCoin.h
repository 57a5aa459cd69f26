#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/room/RoomService.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bw {

class BoxCollider;
class MeshRenderer;
class NetworkView;

// A coin of a multiplayer scene. Each player collects it for themselves: it pays the client whose own pet took
// it and goes from that client only; `ResetTime` seconds later that client brings it back on every client.
class MultiplayerCoin : public Component, public RpcReceiver {
  public:
    int CoinValue = 25;
    float ResetTime = 20;
    Ref<BoxCollider> collider;
    Ref<MeshRenderer> renderer;
    glm::vec3 initialPos{0.0f};
    glm::vec3 intialRot{0.0f};

    // Taken by this client's pet and not yet back.
    bool Taken() const { return mTaken; }
    void SetPosRotNetwork();
    bool OnRpc(const RpcMessage& message) override;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(ClassInfo<MultiplayerCoin>& c);

  private:
    Routine ResetRoutine();
    glm::quat mInitialRotation{1, 0, 0, 0};
    bool mTaken = false;
};

}  // namespace bw
