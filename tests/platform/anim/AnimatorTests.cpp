/*
 * Tests the animator as a state machine and as a writer of poses. Most tests feed it a controller
 * from JSON, set parameters or ask for a state by name, step the run in frames of 1/8 s and read
 * the state, the recorded events or a joint's transform. Parameter changes are acted on in the
 * next step, so the order of setting and stepping matters. The rest cover controller files and
 * their errors, an animator with no controller, and which transforms the scene reports as moved.
 */
#include "AnimTestSupport.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "support/TempDir.h"

#include <filesystem>

#include <fstream>
#include <functional>

namespace bw::test {
namespace {

// A pet's state machine: every parameter type and condition mode, an exit-time return and an any-state death.
const char* cPet = R"({
  "format": 1,
  "parameters": [
    {"name": "move_speed", "type": "float"}, {"name": "running", "type": "int"},
    {"name": "IsSleeping", "type": "bool"}, {"name": "Jump", "type": "trigger"}, {"name": "dead", "type": "bool"}
  ],
  "clips": {
    "Idle": {"length": 1, "wrap": "loop", "curves": [
      {"path": "Head", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    "Walk": {"length": 1, "wrap": "loop", "curves": [
      {"path": "Head", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]}]},
    "Jump": {"length": 0.5, "events": [{"time": 1, "operation": "Land", "arg": 7}]}
  },
  "defaultState": "idle",
  "states": [
    {"name": "idle", "clip": "Idle"}, {"name": "walk", "clip": "Walk"}, {"name": "run"},
    {"name": "sleep"}, {"name": "jump", "clip": "Jump"}, {"name": "dead"}
  ],
  "transitions": [
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "move_speed", "mode": "greater", "threshold": 0.1}]},
    {"from": "walk", "to": "idle", "conditions": [{"parameter": "move_speed", "mode": "less", "threshold": 0.1}]},
    {"from": "idle", "to": "run", "conditions": [{"parameter": "running", "mode": "equals", "threshold": 1}]},
    {"from": "run", "to": "idle", "conditions": [{"parameter": "running", "mode": "notEquals", "threshold": 1}]},
    {"from": "idle", "to": "sleep", "conditions": [{"parameter": "IsSleeping", "mode": "if"}]},
    {"from": "sleep", "to": "idle", "conditions": [{"parameter": "IsSleeping", "mode": "ifNot"}]},
    {"from": "idle", "to": "jump", "conditions": [{"parameter": "Jump", "mode": "if"}]},
    {"from": "jump", "to": "idle", "exitTime": 1}
  ],
  "anyStateTransitions": [{"to": "dead", "conditions": [{"parameter": "dead", "mode": "if"}]}]
})";

// The child is called "Head" because the Idle and Walk curves look for that path. Idle holds its y
// at 0 and Walk at 1, so y also reads as the weight of Walk during a blend.
struct PetRig {
    AnimRun run;
    SceneObject* pet = nullptr;
    SceneObject* head = nullptr;
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
    PetRig() {
        pet = &run.c->Create("Pet");
        head = &run.c->Create("Head", pet);
        // Sits on the animator's object to receive the Land event of the Jump clip.
        probe = &pet->AddComponent<EventProbe>();
        animator = &pet->AddComponent<Animator>();
        animator->SetController(Controller(cPet));
    }
};

TEST(Animator, ParameterChangesMoveThroughTheTableOfStates) {
    using Step = std::function<void(Animator&)>;
    // One row is one frame: act changes parameters, a single step follows, and expected is the
    // state after it.
    struct Row {
        const char* what;
        Step act;
        const char* expected;
    };
    // The rows run in order on one animator, so each starts from the state and parameters the row
    // before left, and a row put in between changes those after it. A frame takes one transition
    // at most here: clearing IsSleeping leads from sleep to idle, and the waiting Jump trigger is
    // used a frame later. The second "jump" row is only 0.125 s into a clip of 0.5 s, so the exit
    // time is not reached yet.
    const Row rows[] = {
        {"starts in the default state", [](Animator&) {}, "idle"},
        {"float above the threshold", [](Animator& a) { a.SetFloat("move_speed", 0.5f); }, "walk"},
        {"float below the threshold", [](Animator& a) { a.SetFloat("move_speed", 0.05f); }, "idle"},
        {"int equal to 1", [](Animator& a) { a.SetInteger("running", 1); }, "run"},
        {"int no longer 1", [](Animator& a) { a.SetInteger("running", -1); }, "idle"},
        {"bool set", [](Animator& a) { a.SetBool("IsSleeping", true); }, "sleep"},
        {"a trigger no transition here reads", [](Animator& a) { a.SetTrigger("Jump"); }, "sleep"},
        {"bool cleared, then the waiting trigger", [](Animator& a) { a.SetBool("IsSleeping", false); }, "idle"},
        {"the trigger fires on the next frame", [](Animator&) {}, "jump"},
        {"exit time at the clip's end", [](Animator&) {}, "jump"},
        {"any-state transition", [](Animator& a) { a.SetBool("dead", true); }, "dead"},
        {"no re-entry into the current state", [](Animator&) {}, "dead"},
    };
    PetRig rig;
    for (const Row& row : rows) {
        row.act(*rig.animator);
        rig.run.c->Step();
        EXPECT_EQ(rig.animator->CurrentStateName(), row.expected) << row.what;
    }
    EXPECT_FALSE(rig.animator->IsTriggerSet("Jump")) << "the jump consumed its trigger";
    // Counts how often the trigger was set, so it stays at 1 after the transition has used the
    // trigger up.
    EXPECT_EQ(rig.animator->TriggerCount("Jump"), 1);
    // The bool "dead" is still true in the last row. Had the any-state transition entered the
    // state again, the time would be back at 0.
    EXPECT_FLOAT_EQ(rig.animator->NormalizedTime(), 0.125f) << "dead entered one frame ago (no clip: 1 s)";
}

TEST(Animator, ATriggerIsConsumedOnlyByTheTransitionThatTakesIt) {
    PetRig rig;
    rig.animator->SetBool("IsSleeping", true);
    rig.run.c->Step();
    rig.animator->SetTrigger("Jump");
    // Three frames with the trigger waiting: time alone does not clear it.
    rig.run.c->Step(3);
    EXPECT_TRUE(rig.animator->IsTriggerSet("Jump")) << "sleep has no transition that reads it";
    rig.animator->ResetTrigger("Jump");
    rig.animator->SetBool("IsSleeping", false);
    // Two steps are needed: the first goes from sleep to idle, and the second would go on to jump
    // if the trigger were still set.
    rig.run.c->Step(2);
    EXPECT_EQ(rig.animator->CurrentStateName(), "idle") << "the reset trigger no longer fires";
}

TEST(Animator, ExitTimeReturnsAfterTheClipAndTheEventFiresInThatFrame) {
    PetRig rig;
    rig.run.c->Step();
    rig.animator->SetTrigger("Jump");
    rig.run.c->Step();  // frame 2: enters jump at time 0
    ASSERT_EQ(rig.animator->CurrentStateName(), "jump");
    // Three frames are 0.375 / 0.5 = 0.75 of the clip, short of both the exit time and the event,
    // which are at 1.
    rig.run.c->Step(3);  // 0.375 of 0.5 s
    EXPECT_EQ(rig.animator->CurrentStateName(), "jump");
    EXPECT_TRUE(rig.probe->calls.empty());
    // Exit time and event fall in the same frame. The event has to be delivered even though the
    // state is left in that frame.
    rig.run.c->Step();  // frame 6: the clip's end
    EXPECT_EQ(rig.animator->CurrentStateName(), "idle");
    // Frame 6 is the sum of the steps so far, 1 + 1 + 3 + 1, and 7 is the "arg" given in the
    // clip's event.
    EXPECT_EQ(rig.probe->calls, std::vector<std::string>{"Land(7)@6"});
    rig.run.c->Step(4);
    EXPECT_EQ(rig.probe->calls.size(), 1u) << "a clip that does not loop fires its event once";
}

TEST(Animator, LoopingStateOffersAnExitTimeBelowOneOncePerCycle) {
    AnimRun run;
    SceneObject& pet = run.c->Create("Pet");
    auto& animator = pet.AddComponent<Animator>();
    // There is no "defaultState" here, and the animator starts in the first state listed.
    animator.SetController(Controller(R"({"parameters": [{"name": "Blink", "type": "bool"}],
      "clips": {"Loop": {"length": 1, "wrap": "loop"}},
      "states": [{"name": "idle", "clip": "Loop"}, {"name": "blink"}],
      "transitions": [{"from": "idle", "to": "blink", "exitTime": 0.5,
                       "conditions": [{"parameter": "Blink", "mode": "if"}]}]})"));
    run.c->Step(6);  // normalised 0.75: past this cycle's 0.5
    // The condition becomes true only after this cycle's exit time has gone by. If the exit time
    // were merely a lower bound, the next frame would already leave for blink.
    animator.SetBool("Blink", true);
    // Eleven frames in all are 1.375 cycles, still short of 1.5. The twelfth reaches 1.5, which is
    // exit time 0.5 of the second cycle.
    run.c->Step(5);  // 1.375
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    run.c->Step();  // 1.5
    EXPECT_EQ(animator.CurrentStateName(), "blink");
}

TEST(Animator, CrossFadeBlendsThePoseOverItsDuration) {
    PetRig rig;
    rig.run.c->Step();
    // Keeps walk from going straight back: its transition to idle is taken at a speed below 0.1.
    rig.animator->SetFloat("move_speed", 0.5f);
    rig.animator->CrossFade("walk", 0.5f);
    // 0.25 s of a 0.5 s fade is half way: y = 0.5 * 0 + 0.5 * 1 = 0.5.
    rig.run.c->Step(2);
    EXPECT_TRUE(rig.animator->IsInTransition());
    EXPECT_EQ(rig.animator->NextStateName(), "walk");
    EXPECT_FLOAT_EQ(rig.head->GetTransform().LocalPosition().y, 0.5f);
    // With four frames the fade is complete: walk is now the current state and no longer the next
    // one.
    rig.run.c->Step(2);
    EXPECT_FALSE(rig.animator->IsInTransition());
    EXPECT_EQ(rig.animator->CurrentStateName(), "walk");
    EXPECT_FLOAT_EQ(rig.head->GetTransform().LocalPosition().y, 1.0f);
}

TEST(Animator, PlayJumpsToAStateAndAnUnknownStateOnlyWarns) {
    PetRig rig;
    rig.animator->SetFloat("move_speed", 0.5f);
    // Called before the first step, so the animator is in walk without a frame spent in the
    // default state.
    rig.animator->Play("walk");
    rig.run.c->Step();
    EXPECT_EQ(rig.animator->CurrentStateName(), "walk");
    EXPECT_FLOAT_EQ(rig.head->GetTransform().LocalPosition().y, 1.0f);
    rig.animator->Play("flying");
    // The same unknown name twice, to show that only the first call warns.
    rig.animator->SetFloat("no_such", 1);
    rig.animator->SetFloat("no_such", 2);
    // The parameter exists but is a float: the call warns about the type. Together with 'flying'
    // and 'no_such' that makes the three warnings counted below.
    rig.animator->SetBool("move_speed", true);
    EXPECT_EQ(rig.animator->CurrentStateName(), "walk");
    EXPECT_TRUE(rig.run.c->Logs().Contains(LogLevel::Warning, "no state 'flying'"));
    EXPECT_TRUE(rig.run.c->Logs().Contains(LogLevel::Warning, "parameter 'move_speed' is a float, not a bool"));
    EXPECT_EQ(rig.run.c->Logs().Count(LogLevel::Warning), 3u) << "one warning per unknown name";
}

TEST(Animator, DisabledItFreezesThePoseAndTheState) {
    PetRig rig;
    rig.run.c->Step();
    rig.animator->SetEnabled(false);
    // Set while disabled: the value is kept but not acted on until the animator is enabled again,
    // and then a single step is enough.
    rig.animator->SetFloat("move_speed", 1);
    rig.run.c->Step(4);
    EXPECT_EQ(rig.animator->CurrentStateName(), "idle");
    EXPECT_FLOAT_EQ(rig.head->GetTransform().LocalPosition().y, 0.0f);
    rig.animator->SetEnabled(true);
    rig.run.c->Step();
    EXPECT_EQ(rig.animator->CurrentStateName(), "walk");
}

TEST(Animator, WithoutAControllerItRecordsWhatItIsTold) {
    AnimRun run;
    auto& animator = run.c->Create("Searcher").AddComponent<Animator>();
    // Set twice without a step in between. The count rises with each call, although the trigger
    // itself is only on or off.
    animator.SetTrigger("Found");
    animator.SetTrigger("Found");
    animator.SetFloat("Velocity", 2.5f);
    // With no table of states to check against, any name is accepted without a warning and becomes
    // the current state's name.
    animator.Play("clicked");
    run.c->Step();
    EXPECT_EQ(animator.TriggerCount("Found"), 2);
    EXPECT_FLOAT_EQ(animator.GetFloat("Velocity"), 2.5f);
    EXPECT_EQ(animator.CurrentStateName(), "clicked");
    EXPECT_EQ(run.c->Logs().Count(LogLevel::Warning), 0u);
}

TEST(Animator, EventsInALoopingClipFireOncePerCycleInTheFrameThatPassesThem) {
    AnimRun run;
    SceneObject& pet = run.c->Create("Pet");
    auto& probe = pet.AddComponent<EventProbe>();
    auto& animator = pet.AddComponent<Animator>();
    // Event times are fractions of the clip, which here are also seconds because the clip lasts 1
    // s.
    animator.SetController(Controller(R"({"clips": {"Walk": {"length": 1, "wrap": "loop",
        "events": [{"time": 0, "operation": "Step"}, {"time": 0.5, "operation": "Step"}]}},
      "states": [{"name": "walk", "clip": "Walk"}]})"));
    // Nine frames pass time 0 in the first frame, 0.5 in frame 4 and the start of the second cycle
    // in frame 8. The next event, at 1.5 s, would need frame 12.
    run.c->Step(9);  // 1.125 s
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Step@1", "Step@4", "Step@8"}));
}

TEST(Animator, AControllerFileIsReadFromContentAndValidatedByName) {
    TempDir dir;
    // Declared after dir and therefore destroyed before it, so the content folder is set back
    // while the temporary folder's object still exists.
    ContentRoot root(dir.Path());
    std::filesystem::create_directories(dir / "animators");
    // Returns the path relative to the content folder, which is the form the Controller field
    // takes. The stream is a temporary, so the file is written and closed before the path is used.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / "animators" / name) << text;
        return "animators/" + name;
    };
    const std::string good = write("Good.json", cPet);
    struct Case {
        const char* text;
        // A part of the message that has to appear; the rest of the wording is free to change.
        const char* error;
    };
    // The messages name the place in the file, such as transitions[0].from, and the wrong name. A
    // state whose clip is not in the file's own "clips" is looked up as a clip file in the content
    // folder, hence "Missing.json: file not found" and the refusal of a path that climbs out with
    // "..".
    const Case cases[] = {
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
         "unknown state 'b'"},
        {R"({"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b",
            "conditions": [{"parameter": "Jmp", "mode": "if"}]}]})",
         "unknown parameter 'Jmp'"},
        {R"({"states": [{"name": "a"}], "defaultState": "z"})", "unknown default state 'z'"},
        {R"({"parameters": [{"name": "n", "type": "float"}], "states": [{"name": "a"}],
            "anyStateTransitions": [{"to": "a", "conditions": [{"parameter": "n", "mode": "if"}]}]})",
         "condition on float parameter 'n' does not fit"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "nowhere", "to": "a", "exitTime": 1}]})",
         "transitions[0].from: unknown state 'nowhere'"},
        {R"({"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b"}]})",
         "has neither a condition nor an exit time"},
        {R"({"states": [{"name": "a", "clip": "Missing"}]})", "Missing.json: file not found"},
        {R"({"states": [{"name": "a", "clip": "../../etc/passwd"}]})", "not a content path"},
        {R"({"states": [{"name": "a", "colour": 1}]})", "states[0]: unknown key 'colour'"},
        {R"({"parameters": [{"name": "p", "type": "vector"}], "states": [{"name": "a"}]})",
         "parameters[0].type: unknown value 'vector'"},
        {R"({"states": [)", "not valid JSON"},
        {R"({"parameters": []})", "missing 'states'"},
    };
    AnimRun run;
    SceneObject& pet = run.c->Create("Pet");
    auto& animator = pet.AddComponent<Animator>();
    animator.Controller = good;
    // The good file comes first: it shows that the folder and the paths work, so the failures
    // below come from the texts.
    EXPECT_TRUE(animator.Validate().Ok()) << animator.Validate().Error();
    int n = 0;
    for (const Case& c : cases) {
        // Each text gets a file name of its own (Bad0.json, Bad1.json and so on), so a result kept
        // for one path could not answer for another.
        const std::string path = write("Bad" + std::to_string(n++) + ".json", c.text);
        animator.Controller = path;
        const Status status = animator.Validate();
        EXPECT_FALSE(status.Ok()) << c.text;
        EXPECT_NE(status.Error().find(c.error), std::string::npos) << status.Error();
        // The error has to name the controller file as well, even when the trouble is a clip it
        // refers to.
        EXPECT_NE(status.Error().find(path), std::string::npos) << "names the file: " << status.Error();
    }
}

TEST(Animator, ABadControllerMadeInCodeLogsOneErrorAndTheAnimatorOnlyRecords) {
    AnimRun run;
    SceneObject& pet = run.c->Create("Pet");
    // The object is inactive while the animator is added, so the path is in place before the
    // object becomes active and the controller is loaded.
    pet.SetActive(false);
    auto& animator = pet.AddComponent<Animator>();
    // Given without an extension; the error below shows that ".json" is added for the lookup.
    animator.Controller = "animators/DoesNotExist";
    pet.SetActive(true);
    run.c->Step();
    // Exactly one error although a frame has run since activation: a failed load is not reported
    // again in that frame.
    EXPECT_EQ(run.c->Logs().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(run.c->Logs().Contains(LogLevel::Error, "animators/DoesNotExist.json: file not found"));
    // The message quotes the object's name, so that the animator concerned can be found in a
    // scene.
    EXPECT_TRUE(run.c->Logs().Contains(LogLevel::Error, "\"Pet\""));
    // No controller is left behind after the failure, so calls are only recorded, as in the test
    // without a controller.
    EXPECT_EQ(animator.GetController(), nullptr);
}

TEST(Animator, TheSampleControllerInContentLoadsAndWalks) {
    AnimRun run;
    SceneObject& pet = run.c->Create("Pet");
    // The children carry the names the controller's clips are meant to find; LegFL is the one
    // whose pose is read at the end.
    for (const char* part : {"Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"}) run.c->Create(part, &pet);
    pet.SetActive(false);
    auto& animator = pet.AddComponent<Animator>();
    animator.Controller = "animators/Pet";
    // An assertion and not an expectation: if the file does not load, the checks after it would
    // tell nothing.
    ASSERT_TRUE(animator.Validate().Ok()) << animator.Validate().Error();
    pet.SetActive(true);
    animator.SetFloat("move_speed", 1);
    run.c->Step(4);
    EXPECT_EQ(animator.CurrentStateName(), "walk");
    EXPECT_EQ(run.c->Logs().Count(LogLevel::Warning), 0u);
    // Checks only that the walk turns the leg at all, not by how much, so the sample clip can be
    // retuned without breaking the test.
    EXPECT_NE(pet.FindChild("LegFL")->GetTransform().LocalEulerAngles(), glm::vec3(0.0f));
}

// What moves downstream (the render snapshot, the physics sync) is what the animator writes: only values that change.
TEST(Animator, AHeldPoseOrAConstantChannelMovesNothing) {
    struct Case {
        const char* what;
        const char* clip;
        int frames;  // before the frame that is looked at
        // Names of the objects whose transforms moved in that one frame, and no others.
        std::vector<std::string> moved;
    };
    // Frames of 1/8 s; "Arm" and "Leg" are children of the animated "Pet".
    const Case cases[] = {
        {"a looping clip moves its joint every frame",
         R"({"length": 1, "wrap": "loop", "curves": [{"path": "Arm", "property": "rotationEuler",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]})",
         3,
         {"Arm"}},
        {"a channel with one key is written once",
         R"({"length": 1, "wrap": "loop", "curves": [{"path": "Arm", "property": "position",
             "keys": [{"time": 0, "value": [0, 1, 0]}]}]})",
         3,
         {}},
        {"beside a moving channel, a constant one moves nothing",
         R"({"length": 1, "wrap": "loop", "curves": [
             {"path": "Arm", "property": "rotationEuler", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                                   {"time": 1, "value": [0, 90, 0]}]},
             {"path": "Leg", "property": "rotationEuler", "keys": [{"time": 0, "value": [10, 0, 0]},
                                                                   {"time": 1, "value": [10, 0, 0]}]}]})",
         3,
         {"Arm"}},
        {"a clip that has ended holds its last pose",
         R"({"length": 0.25, "wrap": "once", "curves": [{"path": "Leg", "property": "position",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [0, 0, 1]}]}]})",
         4,
         {}},
    };
    // In the constant case the leg has two keys of the same value, 10 degrees, so blending between
    // them gives 10 again and nothing moves. The clip of 0.25 s ends in frame 2, so the frame
    // looked at, the fifth, is well past its end.
    for (const Case& c : cases) {
        AnimRun run;
        SceneObject& pet = run.c->Create("Pet");
        run.c->Create("Arm", &pet);
        run.c->Create("Leg", &pet);
        auto& animator = pet.AddComponent<Animator>();
        animator.SetController(Controller(std::string(R"({"clips": {"Clip": )") + c.clip +
                                          R"(}, "states": [{"name": "a", "clip": "Clip"}]})"));
        Scene& scene = run.c->GetScene();
        // A key of its own gives this test its own reading position in the scene's record of
        // moves.
        const uint64_t reader = Scene::NewMovedReaderKey();
        std::vector<Transform*> moved;
        bool complete = false;
        run.c->Step(c.frames);
        // Uses up what moved before the frame in question, such as the first poses. Without this
        // read the second one would report those moves too.
        scene.ReadMoved(reader, moved, complete);
        run.c->Step();
        scene.ReadMoved(reader, moved, complete);
        std::vector<std::string> names;
        for (const Transform* t : moved) names.push_back(t->Object().Name());
        // Compares names in order, which is no burden here because no row expects more than one.
        EXPECT_EQ(names, c.moved) << c.what;
        // The reader belongs to this row's scene, so it is closed before the run goes away.
        scene.CloseMovedReader(reader);
    }
}

// A pose held still is still written every frame: whatever moved the joint in between (game code, another clip) is
// put back, for a clip that has ended and for a key held over a stretch.
TEST(Animator, AHeldPoseIsPutBackOverAMoveMadeInBetween) {
    struct Case {
        const char* what;
        const char* clip;
        // Has to end inside the held part, with one more frame to spare for the step after the
        // move.
        int frames;  // of 1/8 s before the joint is moved by hand
    };
    // Four frames are 0.5 s. The first clip ended at 0.25 s; the second is between its keys at
    // 0.25 and 1.75 s, both 40 degrees, and still is at 0.625 s, the frame after the move.
    const Case cases[] = {
        {"a clip that has ended",
         R"({"length": 0.25, "wrap": "once", "curves": [{"path": "Arm", "property": "rotationEuler",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [0, 40, 0]}]}]})",
         4},
        {"a key held over a stretch of a loop",
         R"({"length": 2, "wrap": "loop", "curves": [{"path": "Arm", "property": "rotationEuler",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [0, 40, 0]},
                      {"time": 1.75, "value": [0, 40, 0]}, {"time": 2, "value": [0, 0, 0]}]}]})",
         4},
    };
    for (const Case& c : cases) {
        AnimRun run;
        SceneObject& pet = run.c->Create("Pet");
        Transform& arm = run.c->Create("Arm", &pet).GetTransform();
        auto& animator = pet.AddComponent<Animator>();
        animator.SetController(Controller(std::string(R"({"clips": {"Clip": )") + c.clip +
                                          R"(}, "states": [{"name": "a", "clip": "Clip"}]})"));
        run.c->Step(c.frames);
        // Taken from the joint as the animator left it, so that the comparison at the end can be
        // exact. The angle is checked with a tolerance because it is worked out from the
        // quaternion.
        const glm::quat held = arm.LocalRotation();
        EXPECT_NEAR(arm.LocalEulerAngles().y, 40.0f, 1e-3f) << c.what;
        // Stands for game code moving the joint: 25 degrees about z and none about y, clearly
        // different from the held pose.
        arm.SetLocalEulerAngles({0, 0, 25});
        run.c->Step();
        // The animator's own result is the same as in the frame before, yet it has to reach the
        // joint. Skipping a write because the sampled value has not changed would leave the joint
        // at 25 degrees; what counts is the value the joint has now.
        EXPECT_EQ(arm.LocalRotation(), held) << c.what;
    }
}

}  // namespace
}  // namespace bw::test
