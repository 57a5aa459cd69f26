/*
 * Checks the order and timing of lifecycle callbacks as objects are created, switched on and off,
 * destroyed and replaced by another scene. A recording component writes each callback, with its
 * object's name, to the fixture's recorder through a global pointer, and the tests compare the
 * resulting sequence with an expected one. Many tests step once and clear the recorder first, so
 * that only the events of interest remain. Each test makes its own scene context as a local, which
 * therefore ends before the fixture's recorder does.
 */
#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "support/EventRecorder.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bw {
namespace {

test::EventRecorder* gRecorder = nullptr;

// Records every lifecycle callback with its object's name.
struct Recording : Component {
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const char* what) { gRecorder->Record(what, Name()); }
};

class Lifecycle : public ::testing::Test {
  protected:
    // The recorder has to be in place before a test adds a Recording, since creation already
    // writes to it; the pointer is cleared again when the fixture ends.
    Lifecycle() { gRecorder = &events; }
    ~Lifecycle() override { gRecorder = nullptr; }
    // The recorded sequence without the callbacks of the given kinds.
    std::vector<std::string> Without(std::initializer_list<std::string_view> kinds) const {
        std::vector<std::string> out;
        for (const auto& e : events.Events()) {
            // The subject follows the kind after a space, as in "create A", and the original order
            // is kept.
            if (std::find(kinds.begin(), kinds.end(), e.kind) == kinds.end()) out.push_back(e.kind + " " + e.subject);
        }
        return out;
    }
    test::EventRecorder events;
};

TEST_F(Lifecycle, SceneLoadRunsEveryCreationStepThenEnablesThenStartsBeforeTheFirstFrame) {
    test::SceneTestContext c;
    c.GetEngine().RegisterSceneBuilder("Two", [](Scene& s) {
        s.CreateObject("A").AddComponent<Recording>();
        s.CreateObject("B").AddComponent<Recording>();
        return Status{};
    });
    ASSERT_TRUE(c.GetEngine().LoadSceneNow("Two"));
    // At this rate the single step below holds exactly one physics step, which the expected list
    // counts on.
    c.GetTime().SetPhysicsRate(60);
    c.Step();
    // Each stage finishes for both objects before the next begins, so a component may rely in its
    // enable step on the others having been created.
    const std::vector<std::string> expected = {"create A",  "create B",  "enable A", "enable B", "start A", "start B",
                                               "physics A", "physics B", "frame A",  "frame B",  "late A",  "late B"};
    EXPECT_EQ(events.Sequence(), expected);
}

TEST_F(Lifecycle, DeactivationDisablesAndActivationReEnablesWithoutASecondCreation) {
    test::SceneTestContext c;
    SceneObject& a = c.Create("A");
    a.AddComponent<Recording>();
    c.Step();
    events.Clear();
    a.SetActive(false);
    a.SetActive(true);
    c.Step();
    // There is no second "create", and no second "start" either: both belong to the component's
    // first run.
    const std::vector<std::string> expected = {"disable A", "enable A", "frame A", "late A"};
    EXPECT_EQ(Without({"physics"}), expected);
}

TEST_F(Lifecycle, ObjectCreatedInactiveRunsItsCreationStepOnlyWhenFirstActivated) {
    test::SceneTestContext c;
    SceneObject& parent = c.Create("Parent");
    // The parent is switched off before the child exists, so the child's component is added under
    // an inactive parent and nothing runs for it yet.
    parent.SetActive(false);
    SceneObject& child = c.Create("Child", &parent);
    child.AddComponent<Recording>();
    c.Step();
    EXPECT_TRUE(events.Events().empty());
    parent.SetActive(true);
    c.Step();
    const std::vector<std::string> expected = {"create Child", "enable Child", "start Child", "frame Child",
                                               "late Child"};
    EXPECT_EQ(Without({"physics"}), expected);
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroysChildrenToo) {
    test::SceneTestContext c;
    SceneObject& parent = c.Create("Parent");
    parent.AddComponent<Recording>();
    c.Create("Child", &parent).AddComponent<Recording>();
    c.Step();
    events.Clear();
    // A Ref is used rather than a pointer, because it can still be asked after the object is
    // freed.
    Ref<SceneObject> child(c.Find("Child"));
    c.GetScene().Destroy(parent);
    EXPECT_TRUE(child) << "still there until the end of the frame";
    c.Step();
    // Both disables come before the first destroy, so while one object is being disabled the other
    // has not yet been destroyed.
    const std::vector<std::string> expected = {"disable Parent", "disable Child", "destroy Parent", "destroy Child"};
    EXPECT_EQ(Without({"physics", "frame", "late"}), expected);
    EXPECT_FALSE(child);
    EXPECT_EQ(c.GetScene().Find("Parent", true), nullptr);
}

// Hands its object's "Passenger" child back to the scene root when the object is about to be destroyed.
struct PassengerKeeper : Component {
    int told = 0;
    void OnDestroying() override {
        ++told;
        // The second argument keeps the world placement, so the passenger stays at (1, 2, 3)
        // instead of jumping when its parent changes.
        if (SceneObject* passenger = Object().FindChild("Passenger")) passenger->SetParent(nullptr, true);
    }
};

TEST_F(Lifecycle, AComponentAboutToBeDestroyedCanHandBackWhatItCarries) {
    for (const float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        test::SceneTestContext c;
        SceneObject& carrier = c.Create("Carrier");
        SceneObject& seat = c.Create("Seat", &carrier);
        // The keeper sits on a child of the object that is destroyed, so this also shows that the
        // notice reaches down the hierarchy.
        auto& keeper = seat.AddComponent<PassengerKeeper>();
        c.Create("Passenger", &seat).GetTransform().SetPosition(glm::vec3(1, 2, 3));
        c.Step();
        Ref<SceneObject> passenger(c.Find("Passenger"));
        c.GetScene().Destroy(carrier, delay);
        // Without a delay, Destroy itself gives the notice before it returns, while the objects
        // are still whole and the passenger can be moved out; with 0.5 s nothing has been told
        // yet. The keeper can be read here because freeing waits for the end of the frame.
        EXPECT_EQ(keeper.told, delay > 0 ? 0 : 1) << "told when the destroy happens, not when it is asked for later";
        c.Simulate(delay + 0.1f);
        ASSERT_TRUE(passenger);
        EXPECT_EQ(passenger->Parent(), nullptr);
        EXPECT_EQ(passenger->GetTransform().Position(), glm::vec3(1, 2, 3));
        EXPECT_EQ(c.GetScene().Find("Carrier", true), nullptr);
    }
}

TEST_F(Lifecycle, DestroyAfterADelayUsesGameTime) {
    test::SceneTestContext c;
    SceneObject& a = c.Create("A");
    Ref<SceneObject> ref(a);
    c.GetScene().Destroy(a, 0.5f);
    c.Simulate(0.4f);
    EXPECT_TRUE(ref);
    c.GetTime().SetTimeScale(0);
    c.Simulate(1.0f);
    EXPECT_TRUE(ref) << "held at time scale 0";
    c.GetTime().SetTimeScale(1);
    // The second spent at time scale 0 does not count: 0.4 s + 0.2 s = 0.6 s of game time, past
    // the 0.5 s delay.
    c.Simulate(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameCallbacksAndStartsWhenFirstEnabled) {
    test::SceneTestContext c;
    auto& r = c.Create("A").AddComponent<Recording>();
    r.SetEnabled(false);
    c.Step();
    // Adding the component to an active object creates and enables it at once, before SetEnabled
    // is reached, so the enable and disable are both recorded. The start waits for the frame and
    // is therefore left out.
    EXPECT_EQ(events.Sequence(), (std::vector<std::string>{"create A", "enable A", "disable A"}));
    events.Clear();
    r.SetEnabled(true);
    c.Step();
    EXPECT_EQ(Without({"physics"}), (std::vector<std::string>{"enable A", "start A", "frame A", "late A"}));
}

TEST_F(Lifecycle, FixedStepsFollowGameTimeAndAreCappedPerFrame) {
    test::SceneTestContext c;
    c.Create("A").AddComponent<Recording>();
    c.GetTime().SetPhysicsRate(50);
    c.Simulate(1.0f);
    EXPECT_EQ(events.Count("physics"), 50u);
    events.Clear();
    c.GetEngine().RunFrame(2.0f);  // a long stall
    // Two seconds at 50 steps a second would ask for 100 steps; the engine stops at its per-frame
    // limit instead.
    EXPECT_EQ(events.Count("physics"), static_cast<size_t>(c.GetEngine().Options().maxPhysicsStepsPerFrame));
    events.Clear();
    c.GetTime().SetTimeScale(0);
    c.Simulate(1.0f);
    EXPECT_EQ(events.Count("physics"), 0u);
}

TEST_F(Lifecycle, SceneSwitchDestroysTheOldSceneAtTheEndOfTheFrame) {
    test::SceneTestContext c;
    c.Create("Old").AddComponent<Recording>();
    c.GetEngine().RegisterSceneBuilder("Next", [](Scene& s) {
        s.CreateObject("New").AddComponent<Recording>();
        return Status{};
    });
    c.Step();
    // The first step has already run Old's create, enable and start, which must not show up in the
    // sequence below.
    events.Clear();
    struct Switcher : Component {
        void OnFrame() override { (void)GetEngine().LoadScene("Next"); }
    };
    c.Create("Switcher").AddComponent<Switcher>();
    // Old still gets its frame here, since the switch asked for during the frame is carried out at
    // its end. The step after it gives New its first frame.
    c.Step();
    c.Step();
    EXPECT_EQ(c.GetEngine().CurrentSceneName(), "Next");
    const std::vector<std::string> expected = {"disable Old", "destroy Old", "create New", "enable New", "start New"};
    EXPECT_EQ(Without({"physics", "frame", "late"}), expected);
    EXPECT_EQ(events.Count("frame"), 2u) << "Old's frame in which the switch was asked for, then New's";
}

}  // namespace
}  // namespace bw
