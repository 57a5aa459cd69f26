#include "multiplayer/MultiplayerCoin.h"

#include "multiplayer/CoinsManagerMultiplayer.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/room/NetworkView.h"

namespace bw {

void MultiplayerCoin::Describe(ClassInfo<MultiplayerCoin>& c) {
    c.Field("CoinValue", &MultiplayerCoin::CoinValue);
    c.Field("ResetTime", &MultiplayerCoin::ResetTime);
    c.Operation("SetPosRotNetwork", &MultiplayerCoin::SetPosRotNetwork);
}

void MultiplayerCoin::OnStart() {
    initialPos = GetTransform().Position();
    intialRot = GetTransform().EulerAngles();
    mInitialRotation = GetTransform().Rotation();
    if (auto* box = GetComponentInChildren<BoxCollider>()) collider = *box;
    if (auto* mesh = GetComponentInChildren<MeshRenderer>()) renderer = *mesh;
}

void MultiplayerCoin::OnTriggerEnter(Collider& other) {
    // Only this client's own pet takes a coin here, once until it is back (a pet can enter with several
    // colliders in one step).
    if (mTaken) return;
    MultiplayerGame* pet = MultiplayerGame::PetOf(other.Object());
    if (!pet || !pet->IsMine()) return;
    mTaken = true;
    StartRoutine(ResetRoutine());
    Log::Info("Add Coins " + std::to_string(CoinValue));
    if (CoinsManagerMultiplayer* coins = pet->CoinsManager.Get()) coins->AddCoins(CoinValue, true);
    if (BoxCollider* box = collider.Get()) box->SetEnabled(false);
    if (MeshRenderer* mesh = renderer.Get()) mesh->SetEnabled(false);
}

Routine MultiplayerCoin::ResetRoutine() {
    co_await WaitSeconds{ResetTime};
    if (NetworkView* view = GetComponent<NetworkView>())
        view->RPC("SetPosRotNetwork", RpcDelivery::AllViaServerBuffered);
    else
        SetPosRotNetwork();  // a coin without a view comes back on this client only
}

void MultiplayerCoin::SetPosRotNetwork() {
    GetTransform().SetPositionAndRotation(initialPos, mInitialRotation);
    if (BoxCollider* box = collider.Get()) box->SetEnabled(true);
    if (MeshRenderer* mesh = renderer.Get()) mesh->SetEnabled(true);
    mTaken = false;
}

bool MultiplayerCoin::OnRpc(const RpcMessage& message) {
    // Anyone may bring a coin back: each client resets its own copy on the first reset that arrives.
    if (message.method != "SetPosRotNetwork") return false;
    SetPosRotNetwork();
    return true;
}

}  // namespace bw
