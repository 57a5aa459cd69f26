/*
 * Loads a small yard scene from JSON text through the same SceneLoader path as a content file,
 * then checks the live components instead of the parser's output. YardRun registers the modules
 * and adds the audio subsystems before its Load hands the text to the engine as a scene builder.
 * One test steps the loaded scene to see the data take effect; the other breaks a controller path
 * and expects an error while the earlier scene stays current.
 */
#include "AnimTestSupport.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/EffectsModule.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/WobbleFilter.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneModule.h"

namespace bw::test {
namespace {

// A pet on a procedural model with an animator from content, a barking source, confetti and a drunk camera.
const char* cYard = R"({
  "format": 1,
  "objects": [
    { "id": 1, "name": "Sammy",
      "components": [
        { "type": "Animator", "Controller": "animators/Pet", "Culling": "OffScreenAndDistance" },
        { "type": "AudioSource", "Clip": "Bark", "PlayOnCreate": true, "Volume": 0.5 } ],
      "children": [ { "id": 2, "name": "Head" }, { "id": 3, "name": "Tail" }, { "id": 4, "name": "LegFL" },
                    { "id": 5, "name": "LegFR" }, { "id": 6, "name": "LegBL" }, { "id": 7, "name": "LegBR" } ] },
    { "id": 8, "name": "confettiParticle",
      "components": [ { "type": "ParticleSystem", "Shape": "Sphere", "Rate": 0, "Seed": 5, "Loop": false,
                        "Bursts": [ { "Time": 0, "Count": 30 } ] } ] },
    { "id": 9, "name": "Main Camera", "components": [ { "type": "WobbleFilter", "Amplitude": 0.05 } ] }
  ]
})";

// Member run is built before the constructor body, so its engine is there to receive the mixer and
// recorder. The recorder pointer refers to that engine's subsystem and is valid only while run
// lives.
struct YardRun {
    YardRun() {
        RegisterSceneModule();
        RegisterAudioModule();
        RegisterEffectsModule();
        run.c->GetEngine().AddSubsystem<AudioMixer>();
        recorder = &run.c->GetEngine().AddSubsystem<AudioRecorder>();
    }
    Status Load(const std::string& json) {
        // The lambda holds its own copy of json, so the registered builder doesn't depend on the
        // caller's string.
        run.c->GetEngine().RegisterSceneBuilder("Yard", [json](Scene& s) {
            return SceneLoader::LoadText(s, json, "scenes/Yard.json", ContentPaths::Root());
        });
        return run.c->GetEngine().LoadSceneNow("Yard");
    }
    AnimRun run;
    AudioRecorder* recorder = nullptr;
};

TEST(SceneData, AnimatorSoundParticlesAndFiltersComeFromTheSceneFile) {
    YardRun yard;
    const Status loaded = yard.Load(cYard);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    Scene& scene = yard.run.c->GetScene();
    auto* animator = scene.Find("Sammy")->GetComponent<Animator>();
    ASSERT_NE(animator->GetController(), nullptr);
    EXPECT_EQ(animator->Culling, AnimationCulling::OffScreenAndDistance);
    // Drives the controller through its parameter; the three steps give it frames to leave its
    // starting state for "walk".
    animator->SetFloat("move_speed", 1);
    yard.run.c->Step(3);
    EXPECT_EQ(animator->CurrentStateName(), "walk");
    EXPECT_TRUE(yard.recorder->Contains(AudioEventKind::Play, "Bark", "Sammy"));
    // Rate 0 emits nothing over time, so the single burst at time 0 accounts for exactly 30
    // particles.
    EXPECT_EQ(scene.Find("confettiParticle")->GetComponent<ParticleSystem>()->ParticleCount(), 30u);
    EXPECT_FLOAT_EQ(scene.Find("Main Camera")->GetComponent<WobbleFilter>()->Amplitude, 0.05f);
    EXPECT_EQ(yard.run.c->Logs().Count(LogLevel::Error), 0u);
}

TEST(SceneData, AnAnimatorNamingABadControllerFailsTheLoadAndTheSceneStays) {
    YardRun yard;
    std::string bad = cYard;
    // 13 is the length of "animators/Pet", so the closing quote survives and the JSON stays valid;
    // only the reference is broken.
    bad.replace(bad.find("animators/Pet"), 13, "animators/Nope");
    const Status loaded = yard.Load(bad);
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().find("scenes/Yard.json"), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find("animators/Nope.json: file not found"), std::string::npos) << loaded.Error();
    // "Test" was current before Load, so a failed load must not switch scenes.
    EXPECT_EQ(yard.run.c->GetEngine().CurrentSceneName(), "Test");
}

}  // namespace
}  // namespace bw::test
