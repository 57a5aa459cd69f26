/*
 * Drives the component that turns a press of the action button into a pet action. Touching an
 * object with an action tag makes it the current one and shows the button. A press then scores the
 * object before running its first interaction, and depending on the tag it plays a pet animation
 * and locks the controls. The lock is scheduled: it starts 0.1 s after the press, and a later call
 * gives the controls back. The fixture builds the scene with pet, buttons and joystick, and tests
 * either let physics deliver the touch or set the current object themselves.
 */
#include "PetScene.h"

#include "interactions/Interaction.h"
#include "interactions/ItemInteract.h"
#include "interactions/MoveInteractionsModule.h"
#include "interactions/TravelInteractionsModule.h"
#include "level/Game.h"
#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"
#include "pet/HandleObjectAction.h"
#include "pet/JoystickEventAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bw::test {

namespace {

// Records each call, and whether the object's scoring record had already paid
// when it came.
class RecordingInteraction : public Interaction {
  public:
    // Borrowed, not owned, and it must be set before the first press, since the handler writes
    // through it.
    std::vector<std::string>* journal = nullptr;
    void HandleInteraction() override {
        // Looks at the score record on the same object at the moment of the call, so the text
        // written shows which of the two came first.
        const ItemInteract* score = GetComponent<ItemInteract>();
        journal->push_back(score && score->Interacted ? "interaction after score" : "interaction");
    }
};

class PurrProbe : public Component {
  public:
    int purrs = 0;
    void PlayCatNoiseOnce() { ++purrs; }
    // Publishing the method under its name lets the dispatcher call it without knowing this type.
    static void Describe(ClassInfo<PurrProbe>& c) { c.Operation("PlayCatNoiseOnce", &PurrProbe::PlayCatNoiseOnce); }
};

// The ride or climb kind of that name on the object, with one number set: the dispatcher reads its lock time
// from it by name.
void AddPartner(SceneObject& object, const std::string& typeName, const std::string& field, float value) {
    // Creating by name needs the type to be registered, which the fixture's constructor sees to.
    // The asserts here leave only this helper, not the calling test, which goes on after a
    // failure.
    Component* component = object.AddComponent(typeName);
    ASSERT_NE(component, nullptr) << typeName;
    const FieldInfo* info = component->Info()->FindField(field);
    ASSERT_NE(info, nullptr) << typeName << "." << field;
    void* address = info->address(component);
    // A number stored as anything but a float is written as a whole number, with its fraction cut
    // off.
    if (info->type->kind == FieldKind::Float)
        info->type->setFloat(address, value);
    else
        info->type->setInt(address, static_cast<long long>(value));
}

struct Dispatch {
    PetScene s;
    PetRig pet;
    SceneObject* actionButton = nullptr;

    Dispatch() {
        ComponentRegistry::Instance().Register<PurrProbe>("PurrProbe");
        RegisterTravelInteractionsModule();  // the ride kinds whose lock times the dispatcher reads
        RegisterMoveInteractionsModule();    // and the climb
        // These are static and outlive a scene, so they are set anew for each test.
        Game::PetName = "Tabby";  // a cat, so scratch objects keep their tag
        Game::CurrentPetType = Game::PetType::Cat;
        PrefsCodec::SetBool(PrefsKeys::Tutorial,
                            true);  // no first-run help panel taking the controls away
        pet = s.AddPet({.withDispatcher = true});
        actionButton = s.GetScene().Find("ActionButton", true);
        s.Settle();
    }
    bool ButtonShown() const { return actionButton->ActiveSelf(); }
    // Locked and Free are not opposites: each requires all five parts to agree, so a half-finished
    // lock satisfies neither. This way a test notices a single button or flag left in the wrong
    // state.
    bool Locked() const {
        return pet.dispatcher->hidingAction && !pet.joystick->Enabled() && !pet.joystick->Activated &&
               !pet.dispatcher->JumpButton->ActiveSelf() && !pet.dispatcher->HitButton->ActiveSelf();
    }
    bool Free() const {
        return !pet.dispatcher->hidingAction && pet.joystick->Enabled() && pet.joystick->Activated &&
               pet.dispatcher->JumpButton->ActiveSelf() && pet.dispatcher->HitButton->ActiveSelf();
    }
    // An object in reach of the pet's trigger volume, not of its capsule.
    SceneObject& InReach(const std::string& name, const std::string& tag) {
        return s.AddTagged(name, tag, {0.0f, 0.5f, 0.9f});
    }
    void Press(SceneObject& object) {
        // Sets the object directly, so the press does not depend on physics having reported a
        // touch first.
        pet.dispatcher->CurrentActionObject = object;
        pet.dispatcher->HandleAction();
    }
};

}  // namespace

TEST(HandleObjectAction, KnowsTheSeventeenActionTags) {
    // Count and list together prove the set exact: the listed tags are all present, and with
    // seventeen entries there is no room for another.
    EXPECT_EQ(HandleObjectAction::ActionTags.size(), 17u);
    for (const char* tag :
         {"HitObject", "ScratchObject", "EatDrinkObject", "SleepObject", "SwitchOnObject", "HitWithPawObject",
          "JumpAtObject", "RideObject", "DriveObject", "MoveAwayObject", "GiveItemObject", "DriveToObject",
          "ClimbObject", "PopupObject", "TimeTrialObject", "WaitTimeObject", "BuildObject"}) {
        EXPECT_TRUE(HandleObjectAction::IsActionTag(tag)) << tag;
    }
    EXPECT_FALSE(HandleObjectAction::IsActionTag("Untagged"));
    EXPECT_FALSE(HandleObjectAction::IsActionTag("Player"));
    EXPECT_FALSE(HandleObjectAction::IsActionTag("hitobject"));
}

TEST(HandleObjectAction, FindsTheJoystickAndPunchButtonByName) {
    Dispatch d;
    EXPECT_EQ(d.pet.dispatcher->JoyStick.Get(), d.s.GetScene().Find("Move_Turn_Joystick"));
    EXPECT_EQ(d.pet.dispatcher->HitButton.Get(), d.s.GetScene().Find("PunchButton"));
}

TEST(HandleObjectAction, ShowsTheActionButtonWhileThePetTouchesATaggedObject) {
    Dispatch d;
    SceneObject& bowl = d.InReach("FoodBowl", "EatDrinkObject");
    d.s.Simulate(0.1f);
    EXPECT_TRUE(d.ButtonShown());
    EXPECT_EQ(d.pet.dispatcher->CurrentActionObject.Get(), &bowl);

    // Staying brings the button back after something hid it.
    d.pet.game->ShowHideActionButton(false);
    d.s.Step();
    EXPECT_TRUE(d.ButtonShown());

    d.pet.root->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    d.s.Simulate(0.1f);
    EXPECT_FALSE(d.ButtonShown());
    EXPECT_EQ(d.pet.dispatcher->CurrentActionObject.Get(),
              &bowl);  // kept after leaving
}

TEST(HandleObjectAction, IgnoresObjectsWithoutAnActionTag) {
    Dispatch d;
    d.InReach("Vase", "Untagged");
    // CollideObject resembles an action tag but is not in the list.
    d.InReach("Ball", "CollideObject");
    d.s.Simulate(0.1f);
    EXPECT_FALSE(d.ButtonShown());
    EXPECT_FALSE(d.pet.dispatcher->CurrentActionObject);
}

TEST(HandleObjectAction, LeavingAnUntrackedVolumeKeepsTheButtonOfTheCurrentOne) {
    Dispatch d;
    SceneObject& bowl = d.InReach("FoodBowl", "EatDrinkObject");
    // The rug overlaps the pet at the same time as the bowl. When it goes, its exit must not be
    // taken for that of the current object, or the button would vanish while the bowl is still in
    // reach.
    SceneObject& rug = d.s.AddTagged("Rug", "Untagged", {0.3f, 0.5f, 0.8f});
    rug.GetComponent<BoxCollider>()->SetIsTrigger(true);
    d.s.Simulate(0.1f);
    ASSERT_TRUE(d.ButtonShown());
    rug.GetTransform().SetPosition({9.0f, 0.5f, 9.0f});
    d.s.Step();
    EXPECT_TRUE(d.ButtonShown());
    EXPECT_EQ(d.pet.dispatcher->CurrentActionObject.Get(), &bowl);
}

TEST(HandleObjectAction, TouchesAreIgnoredWhileTheControlsAreLocked) {
    Dispatch d;
    d.pet.dispatcher->KillJoystick();
    d.InReach("FoodBowl", "EatDrinkObject");
    d.s.Simulate(0.1f);
    EXPECT_FALSE(d.ButtonShown());
    EXPECT_FALSE(d.pet.dispatcher->CurrentActionObject);
    d.pet.dispatcher->ReturnControllers();
    // The pet never left the bowl, so no new entry comes; the continuing touch alone must bring
    // back the object and the button once the lock is off.
    d.s.Step();
    EXPECT_TRUE(d.ButtonShown());
}

struct MissingCase {
    const char* name;
    std::function<void(Dispatch&, SceneObject&)> lose;
};

class MissingObjectTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingObjectTest, PressingHidesTheButtonAndDoesNothingElse) {
    Dispatch d;
    // Far out of reach, so that no touch can set the current object again or show the button
    // during the test.
    SceneObject& token = d.s.AddTagged("Token", "SleepObject", {8.0f, 0.5f, 8.0f});
    d.pet.dispatcher->CurrentActionObject = token;
    GetParam().lose(d, token);
    d.pet.game->ShowHideActionButton(true);
    d.pet.dispatcher->HandleAction();
    EXPECT_FALSE(d.ButtonShown());
    // No lock may have been scheduled; 0.3 s of simulation then runs past the 0.1 s delay to make
    // sure none arrives.
    EXPECT_FALSE(d.pet.dispatcher->IsInvoking("KillJoystick"));
    EXPECT_EQ(d.pet.model->TriggerCount("trigger_sleep"), 0);
    d.s.Simulate(0.3f);
    EXPECT_TRUE(d.Free());
}

INSTANTIATE_TEST_SUITE_P(
    Objects, MissingObjectTest,
    ::testing::Values(MissingCase{"NeverTouched",
                                  [](Dispatch& d, SceneObject&) { d.pet.dispatcher->CurrentActionObject = nullptr; }},
                      MissingCase{"DestroyedThisFrame", [](Dispatch& d, SceneObject& o) { d.s.GetScene().Destroy(o); }},
                      MissingCase{"DestroyedEarlier",
                                  [](Dispatch& d, SceneObject& o) {
                                      d.s.GetScene().Destroy(o);
                                      // The step lets the destruction run its course, unlike the
                                      // case above, where the press comes in the same frame as the
                                      // call.
                                      d.s.Step();
                                  }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(HandleObjectAction, PressingScoresFirstThenRunsTheInteractionEvenWhenDisabled) {
    Dispatch d;
    std::vector<std::string> journal;
    SceneObject& couch = d.InReach("Couch", "HitObject");
    auto& score = couch.AddComponent<ItemInteract>();
    score.CollisionScore = 25;
    auto& interaction = couch.AddComponent<RecordingInteraction>();
    interaction.journal = &journal;
    interaction.SetEnabled(false);
    auto& second = couch.AddComponent<RecordingInteraction>();
    std::vector<std::string> secondJournal;
    second.journal = &secondJournal;

    d.Press(couch);
    EXPECT_EQ(journal, std::vector<std::string>{"interaction after score"});
    EXPECT_TRUE(secondJournal.empty());  // only the first interaction runs
    EXPECT_EQ(Game::TotalScore, 25);
    EXPECT_TRUE(d.s.context.Logs().Contains("HandleObjectAction HandleAction"));

    d.Press(couch);
    EXPECT_EQ(Game::TotalScore, 25);  // the record pays once
    // Scoring is once per object, the interaction once per press: two presses give 25 points and
    // two journal entries.
    EXPECT_EQ(journal.size(), 2u);
}

TEST(HandleObjectAction, HitObjectScoresButPlaysNoActionAndDoesNotLock) {
    Dispatch d;
    SceneObject& couch = d.InReach("Couch", "HitObject");
    couch.AddComponent<ItemInteract>().CollisionScore = 5;
    d.Press(couch);
    d.s.Simulate(0.3f);
    EXPECT_EQ(Game::TotalScore, 5);
    EXPECT_TRUE(d.Free());
    EXPECT_EQ(d.pet.model->TriggerCount("trigger_punch"), 0);
}

struct LockCase {
    const char* tag;
    // For the configurable tags this matches the number that setup stores, and without setup it is
    // the built-in time. It must be above 0.3, because the test simulates lockSeconds - 0.3.
    float lockSeconds;
    const char* trigger;  // the pet action's trigger, or "" for none
    std::function<void(HandleObjectAction&, SceneObject&)> setup;
};

class LockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockTest, PlaysThePetActionAndLocksTheControlsForItsTime) {
    Dispatch d;
    SceneObject& thing = d.InReach("Thing", GetParam().tag);
    if (GetParam().setup) GetParam().setup(*d.pet.dispatcher, thing);
    auto& purr = d.pet.root->AddComponent<PurrProbe>();
    d.Press(thing);
    if (*GetParam().trigger) {
        EXPECT_EQ(d.pet.model->TriggerCount(GetParam().trigger), 1);
    }
    EXPECT_EQ(purr.purrs, std::string(GetParam().tag) == "ScratchObject" ? 1 : 0);

    // With a lock of 1.0 s the checks fall at 0.06 s (free), 0.16 s (locked), 0.86 s (still
    // locked) and 1.11 s (free again).
    d.s.Simulate(0.06f);
    EXPECT_TRUE(d.Free()) << "the lock begins 0.1 s after the press";
    d.s.Simulate(0.1f);
    EXPECT_TRUE(d.Locked());
    EXPECT_FALSE(d.ButtonShown());  // the staying touch cannot bring it back while locked
    d.s.Simulate(GetParam().lockSeconds - 0.3f);
    EXPECT_TRUE(d.Locked());
    d.s.Simulate(0.25f);
    EXPECT_TRUE(d.Free());
    EXPECT_TRUE(d.s.context.Logs().Contains("KillJoystick"));
    EXPECT_TRUE(d.s.context.Logs().Contains("ReturnControllers"));
}

INSTANTIATE_TEST_SUITE_P(
    Tags, LockTest,
    ::testing::Values(
        LockCase{"ScratchObject", 1.0f, "trigger_scratch",
                 [](HandleObjectAction& h, SceneObject&) { h.NumSecsDelayScratch = 1.0f; }},
        LockCase{"EatDrinkObject", 1.2f, "trigger_eat",
                 [](HandleObjectAction& h, SceneObject&) { h.NumSecsDelayEat = 1.2f; }},
        LockCase{"SleepObject", 1.4f, "trigger_sleep",
                 [](HandleObjectAction& h, SceneObject&) { h.NumSecSleep = 1.4f; }},
        LockCase{"SwitchOnObject", 1.6f, "", [](HandleObjectAction& h, SceneObject&) { h.NumSecSwitchOn = 1.6f; }},
        LockCase{"HitWithPawObject", 1.8f, "trigger_punch",
                 [](HandleObjectAction& h, SceneObject&) { h.NumSecHit = 1.8f; }},
        LockCase{"JumpAtObject", 2.0f, "", [](HandleObjectAction& h, SceneObject&) { h.NumSecJump = 2.0f; }},
        LockCase{"WaitTimeObject", 10.0f, "", nullptr}, LockCase{"BuildObject", 15.0f, "", nullptr},
        LockCase{"RideObject", 15.0f, "", nullptr},
        LockCase{"RideObject", 8.0f, "",
                 [](HandleObjectAction&, SceneObject& o) {
                     // With both ride kinds on the object the second one's time wins: 8, not 12.
                     // With only the first it is 12, and with neither it is 15. The climb likewise
                     // takes its time from its Speed: 6 when set, 10 without a partner.
                     AddPartner(o, "RideObjectInteraction", "InteractTime", 12.0f);
                     AddPartner(o, "CorvaneSplineInteraction", "InteractTime", 8.0f);
                 }},
        LockCase{
            "RideObject", 12.0f, "",
            [](HandleObjectAction&, SceneObject& o) { AddPartner(o, "RideObjectInteraction", "InteractTime", 12.0f); }},
        LockCase{"ClimbObject", 10.0f, "", nullptr},
        LockCase{"ClimbObject", 6.0f, "",
                 [](HandleObjectAction&, SceneObject& o) { AddPartner(o, "ClimbObjectInteraction", "Speed", 6.0f); }}),
    [](const auto& param) {
        // A tag can occur several times, so the time in tenths is added to keep the generated
        // names unique, as in RideObjectFor80Tenths. Tenths avoid the decimal point, which a test
        // name may not contain.
        return std::string(param.param.tag) + "For" + std::to_string(static_cast<int>(param.param.lockSeconds * 10)) +
               "Tenths";
    });

TEST(HandleObjectAction, SwitchOnAndJumpAtLeapWithSpeedTwenty) {
    for (const char* tag : {"SwitchOnObject", "JumpAtObject"}) {
        Dispatch d;
        SceneObject& lamp = d.InReach("Lamp", tag);
        d.Press(lamp);
        // Read straight after the press, before a step lets gravity change it.
        EXPECT_FLOAT_EQ(d.pet.body->Velocity().y, 20.0f) << tag;
    }
}

TEST(HandleObjectAction, TagsDrivenByTheirInteractionDoNotLock) {
    for (const char* tag :
         {"HitObject", "DriveObject", "MoveAwayObject", "GiveItemObject", "DriveToObject", "PopupObject"}) {
        Dispatch d;
        SceneObject& thing = d.InReach("Thing", tag);
        d.Press(thing);
        d.s.Simulate(0.3f);
        EXPECT_TRUE(d.Free()) << tag;
        // Nothing may be waiting to return the controls either, since that call belongs to a lock.
        EXPECT_FALSE(d.pet.dispatcher->IsInvoking("ReturnControllers")) << tag;
    }
}

TEST(HandleObjectAction, TimeTrialObjectDisappearsAfterOnePressWithoutALock) {
    Dispatch d;
    d.InReach("Stopwatch", "TimeTrialObject");
    d.s.Simulate(0.1f);
    ASSERT_TRUE(d.ButtonShown());
    d.pet.dispatcher->HandleAction();
    d.s.Step();
    EXPECT_EQ(d.s.GetScene().Find("Stopwatch", true), nullptr);
    EXPECT_FALSE(d.ButtonShown());
    d.s.Simulate(0.3f);
    EXPECT_TRUE(d.Free());
    // The button may still be pressed before any exit arrives: nothing to act on,
    // nothing breaks.
    d.pet.dispatcher->HandleAction();
    EXPECT_FALSE(d.ButtonShown());
}

TEST(HandleObjectAction, ObjectWithoutScoringOrInteractionStillGetsThePetAction) {
    Dispatch d;
    SceneObject& bed = d.InReach("Bed", "SleepObject");
    // Half a second is enough: the check at 0.2 s falls between the lock's start at 0.1 s and its
    // end.
    d.pet.dispatcher->NumSecSleep = 0.5f;
    d.Press(bed);
    EXPECT_EQ(d.pet.model->TriggerCount("trigger_sleep"), 1);
    EXPECT_EQ(Game::TotalScore, 0);
    d.s.Simulate(0.2f);
    EXPECT_TRUE(d.Locked());
}

TEST(HandleObjectAction, FindsTheScenesJoystickEventAnimatorOnTheFirstAction) {
    Dispatch d;
    // The reference starts empty and is looked up only when an action needs it, so it is read both
    // before and after the press.
    EXPECT_FALSE(d.pet.dispatcher->joystickEvent);
    SceneObject& bed = d.InReach("Bed", "SleepObject");
    d.Press(bed);
    EXPECT_EQ(d.pet.dispatcher->joystickEvent.Get(), d.pet.animator);
}

TEST(HandleObjectAction, ActionButtonWithoutALevelControllerIsSkipped) {
    PetScene s;
    PetRig pet = s.AddPet();
    // Added by hand to a pet made without the dispatcher option, so there is no level controller
    // to show the button. Touch, animation and lock must work all the same.
    auto& dispatcher = pet.root->AddComponent<HandleObjectAction>();
    SceneObject& bowl = s.AddTagged("FoodBowl", "EatDrinkObject", {0.0f, 0.5f, 0.9f});
    s.Simulate(0.2f);
    EXPECT_EQ(dispatcher.CurrentActionObject.Get(), &bowl);
    dispatcher.HandleAction();
    EXPECT_EQ(pet.model->TriggerCount("trigger_eat"), 1);
    s.Simulate(0.2f);
    EXPECT_TRUE(dispatcher.hidingAction);
}

}  // namespace bw::test
