// Speech, giving, receiving and dropping items through the shared speech bubble.

#include "ObjectEffectScene.h"

#include "interactions/DropItemInteraction.h"
#include "interactions/GiveItemInteraction.h"
#include "interactions/ItemExchangeInteractionsModule.h"
#include "interactions/RecieveItemInteraction.h"
#include "interactions/SpeechInteraction.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace bw::test {

namespace {

// The object-effect scene with the speech kinds and the bubble "GameTalkText".
class TalkScene : public ObjectEffectScene {
  public:
    // Starts the bubble disabled, so a bubble found enabled later in a test was opened by an
    // interaction.
    TalkScene() : ObjectEffectScene({.modules = {RegisterItemExchangeInteractionsModule}}) {
        bubble = &Create("GameTalkText").AddComponent<Text>();
        bubble->SetEnabled(false);
    }

    // A held item: a kinematic box under `holder`, 2 up, without gravity until it is dropped.
    SceneObject& AddHeldItem(std::string name, SceneObject& holder, float x = 0.0f) {
        // Parenting to the holder matters: an item counts as dropped only once its parent is null.
        SceneObject& item = Create(std::move(name), &holder);
        item.GetTransform().SetLocalPosition(glm::vec3(x, 2.0f, 0.0f));
        item.GetTransform().SetLocalScale(glm::vec3(0.3f));
        item.AddComponent<BoxCollider>();
        auto& body = item.AddComponent<RigidBody>();
        // Kinematic on and gravity off are the opposite of what Dropped asks for, so a drop has to
        // switch both flags before it is recognised.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        return item;
    }

    Text* bubble = nullptr;
};

// Counts the play events in the scene's whole recording, whichever object caused them. The result
// is a running total since the scene was built, so a test compares it with the sum of its presses
// so far.
size_t Plays(const InteractionScene& scene) {
    size_t n = 0;
    for (const AudioEvent& e : scene.audio->Events()) n += e.kind == AudioEventKind::Play ? 1 : 0;
    return n;
}

// Treats an item as dropped when it has been let go, is active, and has a body that moves freely
// under gravity. A hidden item that was let go but not shown still gives false. The item must
// carry a RigidBody, since the body is dereferenced directly.
bool Dropped(SceneObject& item) {
    return item.Parent() == nullptr && item.ActiveSelf() && !item.GetComponent<RigidBody>()->IsKinematic() &&
           item.GetComponent<RigidBody>()->UseGravity();
}

// Brackets the five-second life of the bubble with checks at 4.9 s and 5.1 s. The follow-on
// belongs to the closing, not to the press, so the probe must still be at 0 runs at the first
// check.
TEST(SpeechInteraction, ShowsTheLineForFiveSecondsAndStartsTheFollowOnWhenTheBubbleCloses) {
    TalkScene scene;
    SceneObject& gran = scene.Create("Gran");
    SceneObject& sparkle = scene.Create("InteractionStarTwinkle", &gran);
    auto& speech = gran.AddComponent<SpeechInteraction>();
    speech.MessageText = "Hello, kitty!";
    speech.InteractionAudio = "Meow";
    speech.DestroyAfter = true;
    ProbeInteraction& next = scene.AddProbe();
    // The probe counts its runs, which is how the tests tell when, and how often, an interaction
    // hands on.
    speech.FollowOnInteraction = next;
    scene.Step();

    speech.HandleInteraction();
    EXPECT_TRUE(scene.bubble->Enabled());
    EXPECT_EQ(scene.bubble->GetText(), "Hello, kitty!");
    EXPECT_EQ(Plays(scene), 1u);
    scene.Simulate(4.9f);
    EXPECT_EQ(next.Runs, 0);
    scene.Simulate(0.2f);
    EXPECT_FALSE(scene.bubble->Enabled());
    EXPECT_EQ(scene.bubble->GetText(), "Hello, kitty!") << "the text stays set";
    EXPECT_EQ(next.Runs, 1);
    // DestroyAfter has removed the component by now, so the reference speech must not be used from
    // here on.
    EXPECT_EQ(gran.GetComponent<SpeechInteraction>(), nullptr) << "one use only";
    EXPECT_FALSE(sparkle.IsDestroyed()) << "speech leaves the sparkle in place";
}

// Both speakers write to one bubble, and a newer line does not extend an older timer. The first
// press at 0 s hides the bubble at 5 s, so the line shown at 3 s is gone by 5.1 s, after about 2 s
// instead of five.
TEST(SpeechInteraction, TheSharedBubbleIsClosedByTheEarlierLinesPendingHide) {
    TalkScene scene;
    auto& first = scene.Create("First").AddComponent<SpeechInteraction>();
    first.MessageText = "One";
    // A different kind is used for the second line, which shows that the bubble is shared across
    // kinds and not just between two SpeechInteraction components.
    auto& second = scene.Create("Second").AddComponent<GiveItemInteraction>();
    second.MessageText = "Two";
    scene.Step();
    first.HandleInteraction();
    scene.Simulate(3.0f);
    second.HandleInteraction();
    EXPECT_EQ(scene.bubble->GetText(), "Two");
    scene.Simulate(2.1f);
    EXPECT_FALSE(scene.bubble->Enabled());
}

// Covers a speaker with neither a bubble to write to nor a MessageText. Sound and follow-on must
// not depend on either of them.
TEST(SpeechInteraction, WithoutABubbleOrALineTheRestStillRuns) {
    TalkScene scene;
    // From here scene.bubble no longer points to a live Text, so nothing below may read it.
    scene.GetScene().DestroyImmediate(scene.bubble->Object());  // no "GameTalkText"
    auto& speech = scene.Create("Quiet").AddComponent<SpeechInteraction>();
    speech.InteractionAudio = "Meow";
    ProbeInteraction& next = scene.AddProbe();
    speech.FollowOnInteraction = next;
    scene.Step();
    speech.HandleInteraction();
    EXPECT_EQ(Plays(scene), 1u);
    // Waits past the usual five seconds, so this proves that the follow-on runs without a bubble
    // but not at which moment.
    scene.Simulate(5.1f);
    EXPECT_EQ(next.Runs, 1);
}

// Unlike speech, giving runs its follow-on inside the press, while the clean-up waits for the
// bubble to close. The tag and the component therefore have to be checked after 5.1 s, and the
// item must outlive both.
TEST(GiveItemInteraction, HidesTheItemUntilThePressThenShowsItAndHandsOnAtOnce) {
    TalkScene scene;
    SceneObject& grandad = scene.Create("Grandad");
    grandad.SetTag("SpeechObject");
    SceneObject& biscuit = scene.Create("Biscuit", &grandad);
    auto& give = grandad.AddComponent<GiveItemInteraction>();
    give.Item = biscuit;
    give.MessageText = "A biscuit for you";
    give.RemoveAfterShow = true;
    ProbeInteraction& next = scene.AddProbe();
    give.FollowOnInteraction = next;
    // Item is assigned after AddComponent, so the interaction can hide the biscuit no earlier than
    // this first step. Without it the biscuit would still be active at the check below.
    scene.Step();
    EXPECT_FALSE(biscuit.ActiveSelf());

    give.HandleInteraction();
    EXPECT_TRUE(biscuit.ActiveSelf());
    EXPECT_TRUE(scene.bubble->Enabled());
    EXPECT_EQ(next.Runs, 1) << "at once, not when the bubble closes";
    scene.Simulate(5.1f);
    EXPECT_FALSE(scene.bubble->Enabled());
    // Resetting the tag goes with removing the component: an object that can no longer give
    // anything should not stay marked as a SpeechObject.
    EXPECT_EQ(grandad.Tag(), "Untagged");
    EXPECT_EQ(grandad.GetComponent<GiveItemInteraction>(), nullptr);
    EXPECT_TRUE(biscuit.ActiveSelf());
}

// Two independent timers run from one press: the drop at 1.5 s and the bubble at 5 s. The checks
// fall at 1.4, 1.6, 2.6 and 5.1 s, so each timer is seen just before or well before it ends and
// again after it.
TEST(RecieveItemInteraction, LetsTheHeldItemFallAfterItsDelayWhileTheBubbleStaysFiveSeconds) {
    TalkScene scene;
    SceneObject& boy = scene.Create("Boy");
    // The animator sits on a child of the giver, so the trigger has to be passed down from the
    // object that holds the interaction.
    Animator& animator = scene.Create("Model", &boy).AddComponent<Animator>();
    SceneObject& ball = scene.AddHeldItem("Ball", boy);
    // With gravity already on, it is the kinematic flag alone that keeps the ball at height 2
    // until the drop.
    ball.GetComponent<RigidBody>()->SetUseGravity(true);
    auto& receive = boy.AddComponent<RecieveItemInteraction>();
    receive.Item = ball;
    receive.MessageText = "Catch!";
    // This kind is given its label through a field here, and the same Text is used so that the
    // checks can read scene.bubble.
    receive.SpeedBubbleLabel = *scene.bubble;
    receive.DropItem = true;
    receive.DropItemDelay = 1.5f;
    receive.GiverStartAnimTrigger = "give_trigger";
    // Set on purpose, so that the count of zero plays at the end shows the sound is ignored and
    // not merely absent.
    receive.InteractionAudio = "Meow";
    scene.Step();

    receive.HandleInteraction();
    EXPECT_EQ(animator.TriggerCount("give_trigger"), 1);
    EXPECT_TRUE(scene.bubble->Enabled());
    scene.Simulate(1.4f);
    EXPECT_EQ(ball.Parent(), &boy);
    EXPECT_NEAR(ObjectEffectScene::Height(ball), 2.0f, 1e-4f);
    scene.Simulate(0.2f);
    EXPECT_EQ(ball.Parent(), nullptr);
    scene.Simulate(1.0f);
    EXPECT_LT(ObjectEffectScene::Height(ball), 1.0f) << "it falls";
    EXPECT_TRUE(scene.bubble->Enabled());
    scene.Simulate(2.5f);
    EXPECT_FALSE(scene.bubble->Enabled());
    EXPECT_EQ(Plays(scene), 0u) << "this kind plays no sound";
}

// Two receivers ask for a drop that cannot fully happen: one has no Item, the other has an Item
// without a RigidBody. The first must log and still run its bubble, the second must still unparent
// its item.
TEST(RecieveItemInteraction, AnItemThatIsUnsetGoneOrWithoutABodyDoesNotStopTheRest) {
    TalkScene scene;
    SceneObject& mum = scene.Create("Mum");
    auto& unset = mum.AddComponent<RecieveItemInteraction>();
    unset.DropItem = true;
    unset.SpeedBubbleLabel = *scene.bubble;
    unset.MessageText = "Nothing for you";
    SceneObject& dad = scene.Create("Dad");
    SceneObject& sock = scene.Create("Sock", &dad);  // no body
    auto& bodiless = dad.AddComponent<RecieveItemInteraction>();
    bodiless.Item = sock;
    bodiless.DropItem = true;
    scene.Step();
    unset.HandleInteraction();
    bodiless.HandleInteraction();
    scene.Simulate(0.1f);
    EXPECT_EQ(sock.Parent(), nullptr) << "let go though it cannot fall";
    EXPECT_TRUE(scene.context.Logs().Contains("has no item to drop"));
    scene.Simulate(5.0f);
    // Only the receiver without an item was given a label and a line, so this closing shows that
    // its bubble timer survived the failed drop.
    EXPECT_FALSE(scene.bubble->Enabled());
}

// Each press takes the next entry of Items, drops it and runs the follow-on straight away. With
// three apples the fourth press finds nothing, so the probe stays at 3.
TEST(DropItemInteraction, OnePerPressInListOrderWithTheFollowOnAfterEachThenOnlyTheSound) {
    TalkScene scene;
    SceneObject& tree = scene.Create("AppleTree");
    std::vector<SceneObject*> apples;
    // Spreading the apples one unit apart along x gives each its own path down, so one does not
    // land on another.
    for (int i = 0; i < 3; ++i) apples.push_back(&scene.AddHeldItem("Apple" + std::to_string(i), tree, float(i)));
    // Dropped requires an active item, so the third press must also show this apple before the
    // test accepts it.
    apples[2]->SetActive(false);  // hidden until it drops
    auto& drop = tree.AddComponent<DropItemInteraction>();
    drop.Items = {*apples[0], *apples[1], *apples[2]};
    drop.InteractionAudio = "Thud";
    ProbeInteraction& next = scene.AddProbe();
    drop.FollowOnInteraction = next;
    scene.Step();

    for (int press = 0; press < 3; ++press) {
        drop.HandleInteraction();
        // Checks the whole list after each press, not just the newest apple. After press 1, for
        // example, apples 0 and 1 must be down and apple 2 still held, which catches both a wrong
        // order and two drops at once.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Dropped(*apples[i]), i <= press) << "press " << press << " apple " << i;
        EXPECT_EQ(next.Runs, press + 1);
        scene.Simulate(0.5f);
    }
    drop.HandleInteraction();
    EXPECT_EQ(next.Runs, 3) << "nothing left: the sound only";
    // The total covers the four presses together, so it shows that the sound was played but not by
    // which press.
    EXPECT_GE(Plays(scene), 1u);
    scene.Simulate(1.0f);
    EXPECT_LT(ObjectEffectScene::Height(*apples[0]), 1.0f);
}

// Item and Items form one queue with Item at its head. The tin takes the first press although the
// box is the first entry of the list, and the box has to wait for the second.
TEST(DropItemInteraction, TheSceneSetItemDropsBeforeTheList) {
    TalkScene scene;
    SceneObject& cupboard = scene.Create("Cupboard");
    SceneObject& tin = scene.AddHeldItem("Tin", cupboard);
    SceneObject& box = scene.AddHeldItem("Box", cupboard, 1.0f);
    auto& drop = cupboard.AddComponent<DropItemInteraction>();
    drop.Item = tin;
    drop.Items = {box};
    scene.Step();
    drop.HandleInteraction();
    EXPECT_TRUE(Dropped(tin));
    EXPECT_FALSE(Dropped(box));
    drop.HandleInteraction();
    EXPECT_TRUE(Dropped(box));
}

// DropAll empties the list in one press and skips the follow-on. DeleteOnComplete then acts about
// two seconds later: at 1.9 s the tag is untouched, at 2.1 s the tag is reset and the component
// gone.
TEST(DropItemInteraction, DropAllLetsEveryItemFallAtTheFirstPressWithoutFollowOnAndDeleteEndsIt) {
    TalkScene scene;
    SceneObject& bag = scene.Create("ShoppingBag");
    bag.SetTag("HitWithPawObject");
    std::vector<SceneObject*> items;
    for (int i = 0; i < 3; ++i) items.push_back(&scene.AddHeldItem("Orange" + std::to_string(i), bag, float(i)));
    auto& drop = bag.AddComponent<DropItemInteraction>();
    drop.Items = {*items[0], *items[1], *items[2]};
    drop.DropAll = true;
    drop.DeleteOnComplete = true;
    ProbeInteraction& next = scene.AddProbe();
    drop.FollowOnInteraction = next;
    scene.Step();
    drop.HandleInteraction();
    for (SceneObject* item : items) EXPECT_TRUE(Dropped(*item));
    // Read directly after the press, the moment at which one-by-one dropping would already have
    // run the probe.
    EXPECT_EQ(next.Runs, 0);
    scene.Simulate(1.9f);
    EXPECT_EQ(bag.Tag(), "HitWithPawObject");
    scene.Simulate(0.2f);
    EXPECT_EQ(bag.Tag(), "Untagged");
    EXPECT_EQ(bag.GetComponent<DropItemInteraction>(), nullptr);
}

}  // namespace

}  // namespace bw::test
