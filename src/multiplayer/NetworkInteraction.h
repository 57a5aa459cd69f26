#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

class AudioSource;
class MultiplayerGame;

// The base of the multiplayer scenes' interactions, acting for the player whose pet triggers them.
class NetworkInteraction : public Component {
  public:
    std::string InteractionAudio;
    bool LoopAudio = false;
    float AudioVolume = 0.3f;
    Ref<AudioSource> audioSource;

    virtual void HandleInteraction(MultiplayerGame& game) = 0;
    void StartAudio();
    void EndAudio();

    static void Describe(ClassInfo<NetworkInteraction>& c);
};

// A jump pad and score trigger: a pet entering it scores the object's `NetworkItemInteract` once for its owner.
class NetworkJumpInteraction : public NetworkInteraction {
  public:
    void HandleInteraction(MultiplayerGame& game) override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(ClassInfo<NetworkJumpInteraction>& c);
};

// The score record of a multiplayer scene's object: each client scores it once for its own pet.
class NetworkItemInteract : public Component {
  public:
    std::string ItemName;
    int CollisionScore = 0;
    std::string InteractionGroup;
    bool Interacted = false;

    void HandleInteractionScore(MultiplayerGame& game);

    static void Describe(ClassInfo<NetworkItemInteract>& c);
};

// Hidden in the multiplayer scenes (or shown only there), as set.
class ToggleForNonMultiplayer : public Component {
  public:
    bool ShowForNonMultiplayer = true;
    void OnStart() override;

    static void Describe(ClassInfo<ToggleForNonMultiplayer>& c);
};

}  // namespace bw
