/*
 * Checks where the render snapshot places models and cameras, as opposed to where their transforms
 * are, when physics steps and frames run at different rates. Small components move a body from the
 * physics-step or the frame callback; each test then advances frame by frame and reads the
 * snapshot that frame produced. Two tests cover the smoothing of a moving body and how a jump cuts
 * it short, and two compare the drawn camera with the drawn pet. A frame has to run before a draw
 * can be looked up.
 */
#include "PhysicsFixture.h"

#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/FollowCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace bw {
namespace {

// Walks its body by the same displacement every physics step, the way the pet's controller does.
struct StepWalker : Component {
    RigidBody *body = nullptr;
    glm::vec3 perStep{0.0f};
    void OnPhysicsStep() override { body->MoveCharacter(perStep); }
};

// Puts its body somewhere else from OnFrame, after the frame's physics steps, when asked.
struct Jumper : Component {
    RigidBody *body = nullptr;
    bool teleport = true;
    bool armed = false;
    glm::vec3 to{0.0f};
    void OnFrame() override {
        if (!armed) return;
        // Cleared before the move, so one arming gives one jump.
        armed = false;
        if (teleport) {
            body->Teleport(to);
        } else {
            body->GetTransform().SetPosition(to);
        }
    }
};

// Physics at its default 50 steps a second under 60 frames a second, with the render snapshot gathered every
// frame: five frames in six run one step, the sixth none.
class DrawnMotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGraphicsModule();
        RegisterCameraModule();
        physics.context.GetTime().SetPhysicsRate(50.0f);
        physics.context.SetFrameSeconds(1.0f / 60.0f);
        // The director places the main camera before the snapshot is gathered, as the game installs them.
        physics.context.GetEngine().AddSubsystem<CameraDirector>();
        graphics = &physics.context.GetEngine().AddSubsystem<GraphicsSystem>();
    }

    // A body with a box drawn on a child, as a pet's model rides on its controller.
    RigidBody &Mover(const char *name, bool kinematic) {
        // Movers start at the same point and have no gravity, so their height holds. The model is
        // placed at y = 1.5 in world space, half a metre above the body.
        SceneObject &o = physics.Object(name, {0, 1, 0});
        physics.Sphere(o, 0.3f);
        RigidBody &body = physics.Body(o, false, kinematic);
        SceneObject &model = physics.Object(std::string(name) + " model", {0, 1.5f, 0}, &o);
        model.AddComponent<MeshFilter>().Primitive = "Box";
        model.AddComponent<MeshRenderer>();
        return body;
    }

    glm::vec3 DrawnAt(const SceneObject &object) const {
        // The translation is the fourth column of the world matrix. A missing draw marks the test
        // as failed but still returns a value, so the test runs on.
        for (const MeshDraw &d : graphics->Snapshot().meshes) {
            if (d.object == &object) return glm::vec3(d.world[3]);
        }
        ADD_FAILURE() << "no draw of " << object.Name();
        return glm::vec3(0.0f);
    }
    const SceneObject &ModelOf(RigidBody &body) { return body.GetTransform().Child(0)->Object(); }

    // How far the drawn model goes each frame, over `frames` frames.
    std::vector<float> DrawnSteps(const SceneObject &model, int frames) {
        std::vector<float> steps;
        // The first distance is measured from the draw already in the snapshot, so the caller has
        // to step beforehand.
        glm::vec3 last = DrawnAt(model);
        for (int i = 0; i < frames; ++i) {
            physics.Step();
            const glm::vec3 now = DrawnAt(model);
            steps.push_back(glm::distance(now, last));
            last = now;
        }
        return steps;
    }

    test::PhysicsFixture physics{50.0f};
    GraphicsSystem *graphics = nullptr;
};

TEST_F(DrawnMotionTest, ABodyMovingAtConstantSpeedIsDrawnEvenlySpacedFrameByFrame) {
    const glm::vec3 velocity(3, 0, 0);
    struct Case {
        const char *name;
        bool kinematic;
        bool walked;  // by MoveCharacter each step, else by its velocity
    };
    const Case cases[] = {
        {"thrown dynamic body", false, false},
        {"dynamic body walked by MoveCharacter", false, true},
        {"kinematic body walked by MoveCharacter", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody &body = Mover(c.name, c.kinematic);
        if (c.walked) {
            auto &walker = body.Object().AddComponent<StepWalker>();
            walker.body = &body;
            // 3 m/s at 50 steps a second is 0.06 m a step, while each of the 60 frames should show
            // 0.05 m.
            walker.perStep = velocity / 50.0f;
        } else {
            body.SetVelocity(velocity);
        }
        // Six frames are 0.1 s, or five physics steps: one full round of the pattern before
        // measuring starts.
        physics.Step(6);
        const std::vector<float> steps = DrawnSteps(ModelOf(body), 36);
        for (float s : steps) EXPECT_NEAR(s, 3.0f / 60.0f, 1e-4f) << "no frame repeats or jumps";

        body.SetInterpolate(false);
        // One frame passes unmeasured, so the switch from the smoothed to the stepped position
        // does not count as a move.
        physics.Step();
        const std::vector<float> stepped = DrawnSteps(ModelOf(body), 36);
        // 36 frames are 0.6 s and hold 30 steps, so 6 frames run none. Those draw the model
        // exactly where it was, which is why the distance can be compared with 0.
        EXPECT_EQ(std::count(stepped.begin(), stepped.end(), 0.0f), 6) << "drawn as stepped, one frame in six stands";
        // The next body starts at the same point and takes the same line, so this one is taken out
        // first.
        body.Object().SetActive(false);
    }
}

TEST_F(DrawnMotionTest, ABodyPutSomewhereElseIsDrawnThereAtOnce) {
    struct Case {
        const char *name;
        bool teleport;
    };
    const Case cases[] = {{"Teleport", true}, {"transform set by code", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody &body = Mover(c.name, false);
        body.SetVelocity({3, 0, 0});
        auto &jumper = body.Object().AddComponent<Jumper>();
        jumper.body = &body;
        jumper.teleport = c.teleport;
        physics.Step(10);
        jumper.to = {-20, 1, 5};
        jumper.armed = true;
        // The jump comes in OnFrame, after this frame's steps, so the snapshot has to show it
        // before another step has run.
        physics.Step();
        const glm::vec3 model = jumper.to + glm::vec3(0, 0.5f, 0);  // the model rides half a metre up
        EXPECT_EQ(DrawnAt(ModelOf(body)), model) << "in the frame of the jump";
        for (int i = 0; i < 6; ++i) {
            physics.Step();
            const glm::vec3 drawn = DrawnAt(ModelOf(body));
            // A frame covers 0.05 m at 3 m/s. The bound allows i + 2 frames of travel, from 0.1 m
            // at first to 0.35 m at the end, far less than a blend with the old place over 20 m
            // away would give.
            EXPECT_LT(glm::distance(drawn, model), 3.0f * (i + 2) / 60.0f) << "nothing drawn back towards where it was";
            EXPECT_GE(drawn.x, model.x);
        }
        body.Object().SetActive(false);
    }
}

TEST_F(DrawnMotionTest, TheDirectorShowsAViewOnTheRigTrailingThePetAsDrawnAndAFixedViewStill) {
    struct Case {
        const char *name;
        bool onRig;  // the view rides on the follow camera's rig, else it stands in the place
    };
    const Case cases[] = {{"the rig's own view", true}, {"a fixed view", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody &pet = Mover("CharController", false);
        auto &walker = pet.Object().AddComponent<StepWalker>();
        walker.body = &pet;
        walker.perStep = glm::vec3(2.5f, 0, 1) / 50.0f;
        SceneObject &rig = physics.context.Create("Multipurpose Camera Rig");
        auto &follow = rig.AddComponent<FollowCamera>();
        follow.Target = Ref<SceneObject>(pet.Object());
        SceneObject &main = physics.context.Create("Main Camera", &rig);
        main.SetTag("MainCamera");
        main.AddComponent<Camera>();
        SceneObject &view = physics.context.Create("View", c.onRig ? &rig : nullptr);
        if (!c.onRig) view.GetTransform().SetPositionAndRotation({4, 3, -6}, Transform::EulerToQuat({20, 10, 0}));
        view.AddComponent<VirtualCamera>().Activate();
        follow.SnapToTarget();
        // Five seconds let the follow camera settle into a constant lag behind the pet.
        physics.Step(300);

        std::vector<glm::vec3> seen;
        for (int i = 0; i < 60; ++i) {
            physics.Step();
            const glm::vec3 camera = graphics->Snapshot().MainCamera()->position;
            // On the rig the camera travels with the pet, so only its offset from the drawn pet
            // can stay constant; the fixed view is judged by its plain position.
            seen.push_back(c.onRig ? camera - DrawnAt(ModelOf(pet)) : camera);
        }
        // Each sample is compared with the first and not with its neighbour, so a slow drift adds
        // up and fails too.
        for (const glm::vec3 &s : seen) EXPECT_LT(glm::distance(s, seen.front()), 1e-4f);
        if (!c.onRig) {
            EXPECT_EQ(seen.front(), glm::vec3(4, 3, -6));
        }
        // The main camera is a child of the rig and goes inactive with it, which leaves the next
        // case its own. The view is listed separately because the fixed one has no parent.
        for (SceneObject *o : {&pet.Object(), &rig, &view}) o->SetActive(false);
    }
}

TEST_F(DrawnMotionTest, TheFollowCameraHoldsStillAgainstThePetItFollowsOnScreen) {
    RigidBody &pet = Mover("CharController", false);
    auto &walker = pet.Object().AddComponent<StepWalker>();
    walker.body = &pet;
    walker.perStep = glm::vec3(2.5f, 0, 1) / 50.0f;
    SceneObject &rig = physics.context.Create("Multipurpose Camera Rig");
    auto &follow = rig.AddComponent<FollowCamera>();
    follow.Target = Ref<SceneObject>(pet.Object());
    follow.PositionDamping = 0.25f;
    SceneObject &main = physics.context.Create("Main Camera", &rig);
    main.SetTag("MainCamera");
    main.AddComponent<Camera>();
    follow.SnapToTarget();
    physics.Step(300);

    const auto spread = [](const std::vector<glm::vec3> &offsets) {
        float most = 0;
        for (const glm::vec3 &o : offsets) most = std::max(most, glm::distance(o, offsets.front()));
        return most;
    };
    std::vector<glm::vec3> drawn, real;
    for (int i = 0; i < 60; ++i) {
        physics.Step();
        const CameraView *view = graphics->Snapshot().MainCamera();
        ASSERT_NE(view, nullptr);
        drawn.push_back(view->position - DrawnAt(ModelOf(pet)));
        // Taken from the transforms, where the pet moves only in frames that ran a physics step.
        real.push_back(main.GetTransform().Position() - ModelOf(pet).GetTransform().Position());
    }
    EXPECT_LT(spread(drawn), 1e-4f) << "the drawn camera keeps one offset from the drawn pet";
    // The control for the check above: a pet step is about 0.054 m long and one frame in six has
    // none, so the real offsets must vary. If they did not, a steady drawn offset would prove
    // nothing.
    EXPECT_GT(spread(real), 1e-2f) << "the real ones shake against each other, as the steps go";
}

}  // namespace
}  // namespace bw
