/*
 * Throws a prop upwards when a pet hits it, pays the score and later puts the prop back. Contact
 * with any networked pet makes the thud, but only a pet owned by this client launches the prop and
 * starts the reset routine. With a NetworkView the reset travels as an RPC and arrives through
 * OnRpc; without one it is applied locally. Collided blocks further launches and scores until the
 * reset.
 */
#include "multiplayer/NetworkItemCollission.h"

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/room/NetworkView.h"

namespace bw {

void NetworkItemCollission::Describe(ClassInfo<NetworkItemCollission>& c) {
    c.Field("UpForce", &NetworkItemCollission::UpForce);
    c.Field("Collided", &NetworkItemCollission::Collided);
    c.Field("ResetTime", &NetworkItemCollission::ResetTime);
    c.Field("DoResetAfterTime", &NetworkItemCollission::DoResetAfterTime);
    c.Field("Score", &NetworkItemCollission::Score);
    c.Operation("SetPosRotNetwork", &NetworkItemCollission::SetPosRotNetwork);
}

void NetworkItemCollission::OnStart() {
    if (auto* body = GetComponent<RigidBody>()) rigidbody = *body;
    initialPos = GetTransform().Position();
    intialRot = GetTransform().EulerAngles();
    // The reset uses this quaternion; intialRot holds the same rotation only as Euler angles.
    mInitialRotation = GetTransform().Rotation();
}

void NetworkItemCollission::OnContactEnter(const Contact& contact) {
    if (!contact.otherObject) return;
    // A bump by anything that is not a networked pet (a child collider without the pet's parts found above it,
    // another prop) does nothing.
    Ref<MultiplayerGame> pet;
    if (MultiplayerGame* game = MultiplayerGame::PetOf(*contact.otherObject)) pet = *game;
    if (!pet) return;
    if (!Collided && pet->IsMine()) {
        Collided = true;
        if (RigidBody* body = rigidbody.Get()) {
            // The body must stop being kinematic before the impulse, since a kinematic body does
            // not respond to forces.
            body->SetIsKinematic(false);
            body->AddForce(glm::vec3(0.0f, UpForce, 0.0f), ForceMode::Impulse);
        }
        StartRoutine(ResetRoutine());
        pet->ShowScore("", Score);
    }
    // Outside the Collided branch, so a repeated bump or another player's pet still thuds without
    // scoring.
    if (MultiplayerGame* game = pet.Get()) game->PlayThudSound();
}

Routine NetworkItemCollission::ResetRoutine() {
    co_await WaitSeconds{ResetTime};
    // Read after the wait, so a change made meanwhile counts. When it is false Collided stays set,
    // and the prop pays nothing more on this client until something else calls SetPosRotNetwork.
    if (!DoResetAfterTime) co_return;
    if (NetworkView* view = GetComponent<NetworkView>())
        view->RPC("SetPosRotNetwork", RpcDelivery::AllViaServerBuffered);
    else
        SetPosRotNetwork();
}

void NetworkItemCollission::SetPosRotNetwork() {
    // Only the pose and the flag: the body stays free and keeps its velocity.
    GetTransform().SetPositionAndRotation(initialPos, mInitialRotation);
    Collided = false;
}

bool NetworkItemCollission::OnRpc(const RpcMessage& message) {
    if (message.method != "SetPosRotNetwork") return false;
    SetPosRotNetwork();
    return true;
}

}  // namespace bw
