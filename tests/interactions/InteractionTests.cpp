/*
 * Checks the mechanics that interactions share, mostly through ProbeInteraction and
 * SimpleInteraction: starting and ending a sound, handing on to a follow-on, lending the camera to
 * another target and showing a speech bubble. Each test builds its own scene, calls the operation
 * directly and reads the result from the audio recorder, the run counters or the scene objects.
 * Where something is removed or delayed, time has to move on with Step or Simulate before the
 * result is read.
 */
#include "InteractionScene.h"

#include "interactions/SimpleInteraction.h"
#include "interactions/WinItemInteraction.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

using test::InteractionScene;
using test::ProbeInteraction;

bool Logged(InteractionScene& place, const std::string& line) { return place.context.Logs().Contains(line); }

// ---- sound ------------------------------------------------------------------------------------------------------

TEST(InteractionAudio, StartAddsASourceWithTheClipLoopAndVolume) {
    InteractionScene place;
    auto& bell = place.Create("Bell").AddComponent<SimpleInteraction>();
    bell.InteractionAudio = "Click";
    bell.LoopAudio = true;
    bell.AudioVolume = 0.6f;

    bell.HandleInteraction();

    AudioSource* source = bell.audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source, bell.GetComponent<AudioSource>());
    EXPECT_EQ(source->Clip, "Click");
    EXPECT_TRUE(source->Loop);
    EXPECT_FLOAT_EQ(source->Volume, 0.6f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(place.audio->Count(AudioEventKind::Play, "Click"), 1u);
}

TEST(InteractionAudio, ASecondStartWhilePlayingChangesSettingsWithoutRestarting) {
    InteractionScene place;
    auto& bell = place.Create("Bell").AddComponent<SimpleInteraction>();
    bell.InteractionAudio = "Click";
    bell.LoopAudio = true;
    bell.StartAudio();
    // Changed after the first start, so the second call has something to apply. Loop and volume
    // are updated on the source that is already playing, and the play count stays at 1.
    bell.LoopAudio = false;
    bell.AudioVolume = 0.9f;

    bell.StartAudio();

    EXPECT_EQ(place.audio->Count(AudioEventKind::Play, "Click"), 1u);
    EXPECT_FALSE(bell.audioSource->Loop);
    EXPECT_FLOAT_EQ(bell.audioSource->Volume, 0.9f);
}

TEST(InteractionAudio, EndStopsAndRemovesEvenASourcePlacedInTheScene) {
    InteractionScene place;
    SceneObject& radio = place.Create("Radio");
    // Silent on creation, so the one Stop counted below belongs to the sound the interaction
    // started.
    radio.AddComponent<AudioSource>().PlayOnCreate = false;
    auto& interaction = radio.AddComponent<SimpleInteraction>();
    interaction.InteractionAudio = "Click";
    interaction.HandleInteraction();

    interaction.EndAudio();
    place.Step();

    EXPECT_EQ(radio.GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(place.audio->Count(AudioEventKind::Stop), 1u);
    EXPECT_TRUE(Logged(place, "Interaction EndAudio"));
}

TEST(InteractionAudio, WithoutAClipTheKindIsSilentAndEndDoesNothing) {
    InteractionScene place;
    auto& quiet = place.Create("Quiet").AddComponent<SimpleInteraction>();

    // With InteractionAudio left empty no source is added, so EndAudio has nothing to stop or
    // remove.
    quiet.HandleInteraction();
    quiet.EndAudio();
    place.Step();

    EXPECT_EQ(quiet.GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(place.audio->Events().empty());
}

// ---- follow-on chains ------------------------------------------------------------------------------------------

TEST(FollowOnChain, AChainOfThreeRunsInOrderAndRemovesEachSparkle) {
    InteractionScene place;
    std::vector<std::string> journal;
    std::vector<ProbeInteraction*> chain;
    for (const char* name : {"Tap", "Sink", "Drain"}) {
        SceneObject& object = place.Create(name);
        place.Create(std::string(Interaction::SparkleName), &object);
        auto& probe = object.AddComponent<ProbeInteraction>();
        probe.Journal = &journal;
        // Each probe becomes the follow-on of the one before it, so the last, Drain, has none.
        if (!chain.empty()) chain.back()->FollowOnInteraction = probe;
        chain.push_back(&probe);
    }

    // Only the first is started here. With the default negative FinishDelay each probe finishes
    // inside its own call, so the three runs are nested within this line and the journal shows the
    // call order.
    chain.front()->HandleInteraction();
    place.Step();

    EXPECT_EQ(journal, (std::vector<std::string>{"Tap", "Sink", "Drain"}));
    for (ProbeInteraction* probe : chain) {
        EXPECT_EQ(probe->Runs, 1);
        // Drain has no follow-on, yet its sparkle goes as well: finishing removes it either way.
        EXPECT_EQ(probe->Object().FindChild(Interaction::SparkleName), nullptr) << probe->Object().Name();
    }
}

TEST(FollowOnChain, TimedStepsHandOnAfterTheirDelay) {
    InteractionScene place;
    auto& first = place.Create("First").AddComponent<ProbeInteraction>();
    auto& second = place.Create("Second").AddComponent<ProbeInteraction>();
    first.FinishDelay = 1.0f;
    first.FollowOnInteraction = second;

    first.HandleInteraction();
    // The hand-over is due after 1 second: 0.5 is too early, and 0.5 plus 0.6 makes 1.1, just past
    // it.
    place.Simulate(0.5f);
    EXPECT_EQ(second.Runs, 0);
    place.Simulate(0.6f);
    EXPECT_EQ(second.Runs, 1);
}

TEST(FollowOnChain, ADestroyedInteractionsPendingStepsNeverRun) {
    InteractionScene place;
    auto& first = place.Create("First").AddComponent<ProbeInteraction>();
    auto& second = place.Create("Second").AddComponent<ProbeInteraction>();
    first.FinishDelay = 1.0f;
    first.FollowOnInteraction = second;
    first.HandleInteraction();

    // Destroyed while its Finish is still waiting. Two seconds go well past the delay of 1, so a
    // step that survived would have started the second probe.
    place.GetScene().Destroy(first);
    place.Simulate(2.0f);

    EXPECT_EQ(second.Runs, 0);
}

TEST(FollowOnChain, OnlyTheFirstSparkleBelowTheObjectGoes) {
    InteractionScene place;
    SceneObject& shelf = place.Create("Shelf");
    SceneObject& left = place.Create("Left", &shelf);
    // The sparkles hang below Left and Right, not directly below the shelf, so the search has to
    // go deeper than direct children. Left was created first, and its sparkle is the one found.
    place.Create(std::string(Interaction::SparkleName), &left);
    SceneObject& right = place.Create("Right", &shelf);
    place.Create(std::string(Interaction::SparkleName), &right);
    auto& probe = shelf.AddComponent<ProbeInteraction>();

    probe.RemoveInteractionParticles();
    place.Step();

    EXPECT_EQ(left.FindChild(Interaction::SparkleName), nullptr);
    EXPECT_NE(right.FindChild(Interaction::SparkleName), nullptr);
}

// ---- shared mechanics ------------------------------------------------------------------------------------------

TEST(CameraHandOff, TheFollowCameraTakesANewTargetAndComesBackToThePet) {
    InteractionScene place;
    // The pet and the rig carry the names Interaction looks for, which is how CameraBack can
    // return to the pet without being given a target.
    SceneObject& pet = place.Create(std::string(Interaction::PlayerRootName));
    auto& camera = place.Create(std::string(Interaction::CameraRigName)).AddComponent<FollowCamera>();
    SceneObject& point = place.Create("SlideCamPoint");
    auto& probe = place.Create("Slide").AddComponent<ProbeInteraction>();

    ASSERT_TRUE(probe.SetCameraTarget(&point));
    EXPECT_EQ(camera.Target.Get(), &point);
    ASSERT_TRUE(probe.CameraBack());
    EXPECT_EQ(camera.Target.Get(), &pet);
}

TEST(CameraHandOff, WithoutARigNothingHappens) {
    InteractionScene place;
    auto& probe = place.Create("Slide").AddComponent<ProbeInteraction>();
    // The false result is how a caller learns that no camera was moved.
    EXPECT_FALSE(probe.SetCameraTarget(&probe.Object()));
    EXPECT_FALSE(probe.CameraBack());
}

TEST(SpeechBubble, ShowsTheMessageAndHidingKeepsTheText) {
    InteractionScene place;
    auto& text = place.Create(std::string(Interaction::TalkTextName)).AddComponent<Text>();
    // Hidden first, so that finding it enabled afterwards shows the effect of ShowSpeechBubble.
    text.SetEnabled(false);
    auto& probe = place.Create("Boy").AddComponent<ProbeInteraction>();

    ASSERT_TRUE(probe.ShowSpeechBubble("Hello kitty"));
    EXPECT_TRUE(text.Enabled());
    probe.HideSpeechBubble();
    EXPECT_FALSE(text.Enabled());
    EXPECT_EQ(text.GetText(), "Hello kitty");
}

TEST(WinItem, EveryOperationLeavesTheWorldAsItWas) {
    InteractionScene place;
    SceneObject& cup = place.Create("TrophyCup");
    cup.SetTag("InteractObject");
    place.Create(std::string(Interaction::SparkleName), &cup);
    auto& win = cup.AddComponent<WinItemInteraction>();
    // A clip is set on purpose: if one of the calls below started audio, the recorder would hold
    // an event.
    win.InteractionAudio = "Click";

    win.HandleInteraction();
    win.HideBubble();
    win.PutItemOnPet();
    place.Step();

    EXPECT_EQ(cup.Tag(), "InteractObject");
    EXPECT_NE(cup.FindChild(Interaction::SparkleName), nullptr);
    EXPECT_TRUE(place.audio->Events().empty());
}

}  // namespace
}  // namespace bw
