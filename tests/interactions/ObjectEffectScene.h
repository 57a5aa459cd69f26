#pragma once

#include "InteractionScene.h"

#include "interactions/EmoteListener.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <vector>

namespace bw {
class FollowCamera;
}

namespace bw::test {

// Stands in for the people's emotion trigger, which lives in a folder these tests do not link. It hears the kinds
// through the same listener interface, and is registered under the trigger's name because the shipped props carry
// one listing who they upset. Counts its calls.
class EmotionTriggerDouble : public Component, public EmoteListener {
  public:
    std::vector<Ref<SceneObject>> CharactersToEmote;
    int Emotes = 0;
    void Emote() override { ++Emotes; }
    static void Describe(ClassInfo<EmotionTriggerDouble>& c) {
        c.Field("CharactersToEmote", &EmotionTriggerDouble::CharactersToEmote);
        c.Operation("Emote", &EmotionTriggerDouble::Emote);
    }
};

// InteractionScene with the object-effect kinds (and the emotion trigger's double), a floor with its top at y = 0,
// and frames of one physics step.
class ObjectEffectScene : public InteractionScene {
  public:
    // `parts` as for InteractionScene: the modules and engine parts of a fixture built on this one.
    explicit ObjectEffectScene(PlaceParts parts = {});

    // "Multipurpose Camera Rig" with a follow camera aimed at the pet root "CharController" (made when missing).
    FollowCamera& AddCameraRig();
    // A probe interaction on its own object, to wire as a follow-on and count its runs.
    ProbeInteraction& AddProbe(std::string name = "Probe");
    // An inactive object under `parent`.
    SceneObject& AddHidden(std::string name, SceneObject& parent);
    // The world height of an object.
    static float Height(const SceneObject& object);
};

}  // namespace bw::test
