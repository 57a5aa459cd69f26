/*
 * Checks the render snapshot, the per-frame list of draws, cameras, lights, lines, texts, shadows
 * and particles that GraphicsSystem derives from the scene. Tests build objects, call Step and
 * read the snapshot; cameras refer to draws by index into its mesh list. The later tests deal with
 * reuse between frames: after fixed and pseudo-random changes the kept lists are compared with a
 * direct visit of the scene or with a rebuild forced by Invalidate, and the number of visited
 * objects shows that work stayed local. Two tests cover screen capture without a window.
 */
#include "platform/graphics/Camera.h"
#include "platform/graphics/ContactShadow.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/ScreenCapture.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace bw {
namespace {

class SnapshotTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterGraphicsModule(); }

    GraphicsSystem& Graphics() { return *mContext.GetEngine().GetSubsystem<GraphicsSystem>(); }

    // Builds the smallest object that gives a draw: a filter with a mesh and a renderer beside it.
    // It returns the renderer, from which tests reach the object. Names need not be unique.
    MeshRenderer& Box(const char* name, int layer = 0, SceneObject* parent = nullptr) {
        SceneObject& object = mContext.Create(name, parent);
        object.SetLayer(layer);
        object.AddComponent<MeshFilter>().Primitive = "Box";
        return object.AddComponent<MeshRenderer>();
    }

    // Turns a view's indices into object names. The indices refer to the current snapshot, so the
    // view has to come from it too; after another step an older copy could point at different
    // draws.
    std::vector<std::string> Names(const CameraView& view) {
        std::vector<std::string> names;
        for (uint32_t i : view.meshes) names.push_back(Graphics().Snapshot().meshes[i].object->Name());
        return names;
    }

    test::SceneTestContext mContext;
    // Must stay below mContext: members are initialised in the order of declaration, and this
    // initialiser already uses the context's engine.
    GraphicsSystem& mGraphics = mContext.GetEngine().AddSubsystem<GraphicsSystem>();
};

TEST_F(SnapshotTest, ListsOnlyEnabledRenderersOnActiveObjectsInTheCamerasCullingMask) {
    const int ui = LayerMask::NameToLayer("UI");
    const int noLight = LayerMask::NameToLayer("NoLight");
    ASSERT_EQ(noLight, 1);
    SceneObject& main = mContext.Create("Main Camera");
    main.SetTag("MainCamera");
    Camera& camera = main.AddComponent<Camera>();
    // Clears just the UI bit, so objects on NoLight are still seen by this camera. The cast is
    // needed because masks are computed unsigned while the field takes an int.
    camera.CullingMask = static_cast<int>(LayerMask::cEverything & ~LayerMask::GetMask({"UI"}));
    Camera& uiCamera = mContext.Create("UI Camera").AddComponent<Camera>();
    uiCamera.CullingMask = static_cast<int>(LayerMask::GetMask({"UI"}));
    // A greater depth draws later, which places this camera second in the snapshot.
    uiCamera.Depth = 5;
    SceneObject& parent = mContext.Create("House");

    Box("Pet");
    Box("Hidden").SetEnabled(false);
    Box("Window", 0, &parent);
    Box("Hat", noLight);
    Box("Button", ui);
    Box("Stored").Object().SetActive(false);
    // A renderer without a mesh filter has nothing to draw and must not add an entry.
    mContext.Create("No mesh").AddComponent<MeshRenderer>();
    mContext.Step();

    const RenderSnapshot& s = Graphics().Snapshot();
    // Seven renderers exist. The disabled one, the one on an inactive object and the one without a
    // mesh drop out, which leaves four.
    ASSERT_EQ(s.meshes.size(), 4u);
    ASSERT_EQ(s.cameras.size(), 2u);
    EXPECT_EQ(s.cameras[0].camera, &camera) << "cameras in drawing order";
    EXPECT_TRUE(s.cameras[0].isMain);
    EXPECT_EQ(s.MainCamera()->camera, &camera);
    // Scene order: depth first over the roots, so the house (made before the pet) comes first.
    EXPECT_EQ(Names(s.cameras[0]), (std::vector<std::string>{"Window", "Pet", "Hat"}));
    EXPECT_EQ(Names(s.cameras[1]), (std::vector<std::string>{"Button"}));

    // Switching off the parent also removes Window, although Window itself was not touched.
    parent.SetActive(false);
    // This makes a second object with the same name. The first one stays disabled, so the name
    // appears once in the list.
    Box("Hidden").SetEnabled(true);
    mContext.Step();
    EXPECT_EQ(Names(Graphics().Snapshot().cameras[0]), (std::vector<std::string>{"Pet", "Hat", "Hidden"}));
}

TEST_F(SnapshotTest, CarriesWorldMatricesMaterialsLightsAndLines) {
    mContext.Create("Cam").AddComponent<Camera>();
    SceneObject& root = mContext.Create("Root");
    root.GetTransform().SetPosition({0, 0, 10});
    MeshRenderer& pet = Box("Pet", 0, &root);
    pet.Object().GetTransform().SetLocalPosition({1, 0, 0});
    pet.SetSharedMaterial(std::make_shared<Material>("Fur"));
    SceneObject& sun = mContext.Create("Sun");
    // A quarter turn about x points the light straight down, hence the expected y of -1.
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    LineRenderer& rope = mContext.Create("Rope").AddComponent<LineRenderer>();
    rope.Positions = {{0, 0, 0}, {0, -1, 0}};
    mContext.Create("Short").AddComponent<LineRenderer>().Positions = {{0, 0, 0}};
    QualitySettings::SetShadows(ShadowQuality::HardOnly);
    mContext.Step();

    const RenderSnapshot& s = Graphics().Snapshot();
    ASSERT_EQ(s.meshes.size(), 1u);
    // The fourth column of the matrix holds the translation: the parent's (0, 0, 10) plus the
    // local (1, 0, 0).
    EXPECT_EQ(glm::vec3(s.meshes[0].world[3]), glm::vec3(1, 0, 10));
    ASSERT_EQ(s.meshes[0].materials->size(), 1u);
    EXPECT_EQ(s.meshes[0].materials->front()->Name(), "Fur");
    ASSERT_EQ(s.lights.size(), 1u);
    EXPECT_NEAR(s.lights[0].direction.y, -1.0f, 1e-5f);
    // The light's own setting was left at its default here; the quality setting limits what the
    // snapshot reports.
    EXPECT_EQ(s.lights[0].shadows, LightShadows::Hard) << "soft shadows drawn hard under HardOnly";
    EXPECT_FALSE(LayerMask::Contains(s.lights[0].cullingMask, LayerMask::NameToLayer("NoLight")));
    ASSERT_EQ(s.lines.size(), 1u) << "a line of one point draws nothing";
    // The line is listed in the camera's own view as well as in the snapshot.
    EXPECT_EQ(s.cameras[0].lines.size(), 1u);

    // The quality level is global and limits only the live shadows. The light is then set to Hard
    // explicitly, so the two fields can be told apart: None for live shadows, Hard for baked ones.
    QualitySettings::SetShadows(ShadowQuality::Disable);
    light.Shadows = LightShadows::Hard;
    mContext.Step();
    EXPECT_EQ(Graphics().Snapshot().lights[0].shadows, LightShadows::None);
    EXPECT_EQ(Graphics().Snapshot().lights[0].bakedShadows, LightShadows::Hard)
        << "the static scenery still casts what the light asks for";
}

// Boxes carry their edge rounding (only the shared box: other meshes have no edges to round), and contact shadows
// follow their objects every frame without a new walk of the scene.
TEST_F(SnapshotTest, CarriesBoxRoundingAndContactShadowsThatFollowTheirObjects) {
    mContext.Create("Cam").AddComponent<Camera>();
    Box("Sofa");
    MeshRenderer& sharp = Box("Shelf");
    // Zero asks for sharp edges, in contrast to the untouched value on the sofa, which reaches the
    // snapshot as a negative number.
    sharp.Object().GetComponent<MeshFilter>()->Bevel = 0.0f;
    MeshRenderer& ball = Box("Ball");
    // The filter's rounding is left as it was, so the zero expected for this draw comes from the
    // mesh not being the shared box.
    ball.Object().GetComponent<MeshFilter>()->Primitive = "Sphere";
    SceneObject& pet = mContext.Create("Pet");
    ContactShadow& shade = pet.AddComponent<ContactShadow>();
    shade.Radius = 0.3f;
    mContext.Create("Hidden").AddComponent<ContactShadow>().Object().SetActive(false);
    mContext.Step();

    const RenderSnapshot& s = Graphics().Snapshot();
    ASSERT_EQ(s.meshes.size(), 3u);
    // The sign is the signal here: a negative value stands for automatic rounding, while zero
    // means none.
    EXPECT_LT(s.meshes[0].bevel, 0.0f) << "automatic rounding";
    EXPECT_EQ(s.meshes[1].bevel, 0.0f);
    EXPECT_EQ(s.meshes[2].bevel, 0.0f);
    // Two shadows were created, but one is on an inactive object.
    ASSERT_EQ(s.contactShadows.size(), 1u);
    EXPECT_EQ(s.contactShadows[0].radius, 0.3f);

    // Only the transform changes, so this frame tests the update of a kept entry, not the listing
    // of a new one.
    pet.GetTransform().SetPosition({2, 0.5f, -1});
    mContext.Step();
    ASSERT_EQ(Graphics().Snapshot().contactShadows.size(), 1u);
    EXPECT_EQ(Graphics().Snapshot().contactShadows[0].feet, glm::vec3(2, 0.5f, -1));

    // A radius of zero is refused by validation, so a shadow needs a positive size.
    shade.Radius = 0.0f;
    EXPECT_FALSE(shade.Validate().Ok());
}

TEST_F(SnapshotTest, HeadlessCaptureIsEachCamerasClearColourOverBlack) {
    Screen::SetSize(40, 20);
    Camera& main = mContext.Create("Main").AddComponent<Camera>();
    main.ClearColor = {1, 0, 0, 0.5f};
    // The left half of a 40 pixel wide screen is columns 0 to 19. Column 19 must therefore be red
    // and column 20 black.
    main.Viewport = {0, 0, 0.5f, 1};
    Camera& overlay = mContext.Create("Overlay").AddComponent<Camera>();
    // This camera is drawn second and clears depth but no colour, so the red below it has to
    // survive.
    overlay.ClearDepthOnly = true;
    overlay.Depth = 1;
    mContext.Step();

    auto image = ScreenCapture::Capture();
    ASSERT_EQ(image->Width(), 40);
    ASSERT_EQ(image->Height(), 20);
    EXPECT_EQ(image->Format(), TextureFormat::Rgb24);
    // The clear colour has alpha 0.5, yet the captured pixel is full red and opaque: it is neither
    // blended with black nor stored with alpha.
    EXPECT_EQ(image->GetPixel32(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(image->GetPixel32(19, 19), Color32(255, 0, 0, 255));
    EXPECT_EQ(image->GetPixel32(20, 0), Color32(0, 0, 0, 255));
    auto png = image->EncodeToPng();
    ASSERT_TRUE(png.Ok());
}

TEST(ScreenCapture, WithoutAGraphicsSystemWarnsAndGivesBlack) {
    test::SceneTestContext context;
    // The context has no graphics system added, and the caller still gets an image, at the default
    // size, next to the warning.
    auto image = ScreenCapture::Capture();
    EXPECT_EQ(image->Width(), Screen::cDefaultWidth);
    EXPECT_EQ(image->GetPixel32(5, 5), Color32(0, 0, 0, 255));
    EXPECT_TRUE(context.Logs().Contains(LogLevel::Warning, "no GraphicsSystem"));
}

TEST_F(SnapshotTest, ContributorsAddParticlesThatCamerasCull) {
    mContext.Create("Cam").AddComponent<Camera>().CullingMask = static_cast<int>(LayerMask::GetMask({"Default"}));
    // The callback fills the snapshot during the step, before the cameras' lists are made. The two
    // batches differ only in their last value, the layer.
    Graphics().AddContributor([](const Scene&, RenderSnapshot& s) {
        s.particles.push_back(ParticleBatch{nullptr, nullptr, {{0, 0, 0}}, {1}, {glm::vec4(1)}, 0});
        s.particles.push_back(ParticleBatch{nullptr, nullptr, {{0, 0, 0}}, {1}, {glm::vec4(1)}, 2});
    });
    mContext.Step();
    ASSERT_EQ(Graphics().Snapshot().particles.size(), 2u);
    // The snapshot keeps both batches; the camera's list holds index 0 alone, because layer 2 is
    // not in its mask.
    EXPECT_EQ(Graphics().Snapshot().cameras[0].particles, (std::vector<uint32_t>{0}));
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// The snapshot keeps its draws between frames and touches only what moved; after any mix of moves, re-parenting,
// enabling, layers, new and destroyed objects it must hold exactly what a fresh walk of the scene gives.
TEST_F(SnapshotTest, KeptDrawsMatchAFreshWalkAfterEveryKindOfChange) {
    SceneObject& main = mContext.Create("Main Camera");
    main.SetTag("MainCamera");
    // Sees everything but layer 2, so moving an object between layers 0 and 2 changes what this
    // camera lists without changing the set of draws.
    main.AddComponent<Camera>().CullingMask = ~(1 << 2);
    // References instead of raw pointers, because objects are destroyed along the way and Get must
    // then give null.
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < 40; ++i) {
        // Later objects whose number divides by 3 hang under an earlier one, for example 6 under 3
        // and 12 under 6. A parent has therefore been created already, and chains several levels
        // deep arise.
        SceneObject* parent = i > 4 && i % 3 == 0 ? objects[static_cast<size_t>(i / 2)].Get() : nullptr;
        MeshRenderer& box = Box(("Box " + std::to_string(i)).c_str(), i % 5 == 0 ? 2 : 0, parent);
        box.Object().GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
        objects.emplace_back(&box.Object());
    }
    mContext.Step();

    // What a walk of the scene gives now: every enabled renderer on an active object, in scene order, at its
    // world placement. (A second graphics system would take the scene's list of moved transforms itself.)
    auto expectSameAsFresh = [&](int round) {
        std::vector<const SceneObject*> expected;
        // Builds the expected list straight from the scene, without touching anything the graphics
        // system keeps.
        mContext.GetScene().VisitObjects([&](SceneObject& o) {
            const auto* renderer = o.GetComponent<MeshRenderer>();
            if (renderer && renderer->IsActiveAndEnabled()) expected.push_back(&o);
            return true;
        });
        const RenderSnapshot& kept = Graphics().Snapshot();
        // A fatal check leaves just this lambda, which is enough to keep the loop below from
        // indexing past the shorter list; the rounds after it still run.
        ASSERT_EQ(kept.meshes.size(), expected.size()) << "round " << round;
        // Cameras store positions in the draw list and not objects, so the expected list is
        // collected as indices, in the same order.
        std::vector<uint32_t> visible;
        for (size_t i = 0; i < kept.meshes.size(); ++i) {
            EXPECT_EQ(kept.meshes[i].object, expected[i]) << "round " << round;
            EXPECT_EQ(kept.meshes[i].world, expected[i]->GetTransform().LocalToWorld())
                << "round " << round << " draw " << i << " " << expected[i]->Name();
            EXPECT_EQ(kept.meshes[i].layer, expected[i]->Layer()) << "round " << round;
            if (expected[i]->Layer() != 2) visible.push_back(static_cast<uint32_t>(i));
        }
        ASSERT_EQ(kept.cameras.size(), 1u);
        EXPECT_EQ(kept.cameras[0].meshes, visible) << "round " << round;
    };

    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        // A small linear congruential generator: unsigned overflow wraps as intended, and the
        // fixed seed makes a failing round repeatable. The low bits of such a generator repeat
        // quickly, so they are shifted out before the remainder is taken. n must not be zero.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    // Two rounds in three only move things (the kept draws are updated in place); the third also changes the
    // structure, so the next walk starts from a different list.
    for (int round = 0; round < 90; ++round) {
        for (int change = 0; change < 4; ++change) {
            SceneObject* o = objects[next(static_cast<uint32_t>(objects.size()))].Get();
            // The slot of a destroyed object stays in the list, so the change is skipped when it
            // is drawn.
            if (!o) continue;
            // In rounds 2, 5, 8 and so on the first change is structural, kinds 2 to 6; all other
            // changes are kind 0 or 1 and only move or turn something.
            const uint32_t kind = round % 3 == 2 && change == 0 ? 2 + next(5) : next(2);
            switch (kind) {
                case 0: o->GetTransform().Translate({0.5f, 0.25f, 0}); break;
                case 1: o->GetTransform().Rotate({0, 15, 0}); break;
                case 2: o->SetActive(!o->ActiveSelf()); break;
                case 3: o->SetLayer(o->Layer() == 2 ? 0 : 2); break;
                case 4: {
                    // The partner comes from the same list with no check that it is another object
                    // or lies outside this subtree, so SetParent has to cope with both.
                    SceneObject* other = objects[next(static_cast<uint32_t>(objects.size()))].Get();
                    if (other) o->SetParent(other);
                    break;
                }
                case 5: mContext.GetScene().Destroy(*o); break;
                // The new object joins the list, so later rounds can move, re-parent or destroy it
                // too.
                case 6: objects.emplace_back(&Box("New", 0, o).Object()); break;
            }
        }
        mContext.Step();
        expectSameAsFresh(round);
    }
}

// A change walks again only the subtrees it is in; every other subtree's draws are carried over. Whatever mix of
// changes and moves, deep in the hierarchy or not, next to the few kinds listed apart (texts) or not, the kept lists
// must stay exactly those of a fresh walk: same draws, same scene order, same placements.
TEST_F(SnapshotTest, AChangeWalksOnlyWhereItIsAndTheKeptListsStayThoseOfAFreshWalk) {
    mContext.Create("Main Camera").AddComponent<Camera>();
    std::vector<Ref<SceneObject>> objects;
    // Item number i of a room is stored at room * 3 + i, so items[4] is item 1 of room 1. The
    // objects list also holds roots, floors, shelves and signs.
    std::vector<Ref<SceneObject>> items;
    for (int room = 0; room < 8; ++room) {
        SceneObject& root = mContext.Create(("Room " + std::to_string(room)).c_str());
        root.GetTransform().SetLocalPosition({10.0f * static_cast<float>(room), 0, 0});
        objects.emplace_back(&root);
        objects.emplace_back(&Box("Floor", 0, &root).Object());
        SceneObject& shelf = Box("Shelf", 0, &root).Object();
        objects.emplace_back(&shelf);
        for (int i = 0; i < 3; ++i) {
            SceneObject& item =
                Box(("Item " + std::to_string(room) + "." + std::to_string(i)).c_str(), 0, &shelf).Object();
            item.GetTransform().SetLocalPosition({0, 1.0f + static_cast<float>(i), 0});
            objects.emplace_back(&item);
            items.emplace_back(&item);
        }
        // Rooms 0, 3 and 6 get a text, so that some subtrees hold both meshes and texts and others
        // do not.
        if (room % 3 == 0) {
            SceneObject& sign = mContext.Create("Sign", &shelf);
            sign.AddComponent<TextMesh>().Text = "Room " + std::to_string(room);
            objects.emplace_back(&sign);
        }
    }
    mContext.Step();
    const size_t everything = mContext.GetScene().ObjectCount();
    // The first step has nothing to reuse and must visit each object once; this also ties the
    // counter to the scene's object count.
    ASSERT_EQ(Graphics().LastWalkVisits(), everything);

    const auto expectSameAsFresh = [&](const std::string& when) {
        std::vector<const SceneObject*> draws;
        std::vector<const SceneObject*> texts;
        mContext.GetScene().VisitObjects([&](SceneObject& o) {
            if (!o.ActiveInHierarchy()) return true;
            const auto* renderer = o.GetComponent<MeshRenderer>();
            if (renderer && renderer->IsActiveAndEnabled()) draws.push_back(&o);
            const auto* text = o.GetComponent<TextMesh>();
            if (text && text->IsActiveAndEnabled()) texts.push_back(&o);
            return true;
        });
        const RenderSnapshot& kept = Graphics().Snapshot();
        ASSERT_EQ(kept.meshes.size(), draws.size()) << when;
        for (size_t i = 0; i < draws.size(); ++i) {
            // Stops at the first wrong draw, because one shifted entry would make the rest of the
            // list differ as well.
            ASSERT_EQ(kept.meshes[i].object, draws[i]) << when << ", draw " << i;
            EXPECT_EQ(kept.meshes[i].world, draws[i]->GetTransform().LocalToWorld())
                << when << ", " << draws[i]->Name();
            EXPECT_EQ(kept.meshes[i].layer, draws[i]->Layer()) << when;
        }
        ASSERT_EQ(kept.texts.size(), texts.size()) << when;
        for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(kept.texts[i].object, texts[i]) << when;
    };

    // One renderer switched off deep in one room: that room's path is walked, not the other rooms.
    MeshRenderer* item = items[4].Get()->GetComponent<MeshRenderer>();
    item->SetEnabled(false);
    items[1].Get()->GetTransform().Translate({0, 0, 1});  // a carried-over draw that moved the same frame
    mContext.Step();
    // The objects made above number 52: one camera, eight rooms of six and three signs. A third of
    // that is 17, so walking one room of six fits and walking them all does not.
    EXPECT_LT(Graphics().LastWalkVisits(), everything / 3);
    expectSameAsFresh("one renderer off");
    item->SetEnabled(true);
    mContext.Step();
    EXPECT_LT(Graphics().LastWalkVisits(), everything / 3);
    expectSameAsFresh("the renderer on again");

    // Another seed than the test before, so the two do not replay the same sequence.
    uint32_t seed = 777;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 120; ++round) {
        for (int change = 0; change < 3; ++change) {
            SceneObject* o = objects[next(static_cast<uint32_t>(objects.size()))].Get();
            if (!o) continue;
            // Values 7 and 8 fall to the default, so plain turns are mixed in with the structural
            // changes.
            switch (next(9)) {
                case 0: o->SetActive(!o->ActiveSelf()); break;
                case 1:
                    if (auto* r = o->GetComponent<MeshRenderer>()) r->SetEnabled(!r->Enabled());
                    break;
                case 2: o->SetLayer(o->Layer() == 2 ? 0 : 2); break;
                case 3:
                    if (SceneObject* other = objects[next(static_cast<uint32_t>(objects.size()))].Get()) {
                        // The second argument is varied too, so both ways of re-parenting are
                        // followed by a check.
                        o->SetParent(other, next(2) == 0);
                    }
                    break;
                // Changes nothing but the order among siblings: the set of draws stays the same
                // while their positions in the kept list shift.
                case 4: o->GetTransform().SetSiblingIndex(0); break;
                case 5:
                    // Destroying takes a further one in four chance, since it removes a whole
                    // subtree and the scene would otherwise empty too soon.
                    if (next(4) == 0) mContext.GetScene().Destroy(*o);
                    break;
                case 6: objects.emplace_back(&Box("New", 0, o).Object()); break;
                default: o->GetTransform().Rotate({0, 20, 0}); break;
            }
        }
        mContext.Step();
        expectSameAsFresh("round " + std::to_string(round));
    }
}

// A change walks only where it is and mends the kept list around it: after each change in the table the list,
// draw for draw and field for field, and each camera's list of it are what a walk of the whole scene makes.
TEST_F(SnapshotTest, AMendedListIsTheListAWalkOfEverythingMakes) {
    // The two cameras have opposite views of layer 2, so a draw that ends up in the wrong camera's
    // list shows up in both comparisons.
    mContext.Create("Main Camera").AddComponent<Camera>().CullingMask = ~(1 << 2);
    SceneObject& overlay = mContext.Create("Overlay Camera");
    overlay.AddComponent<Camera>().CullingMask = 1 << 2;
    overlay.GetComponent<Camera>()->Depth = 1;
    // Raw pointers are enough here because the table is fixed: after shelf 5 is freed, no later
    // case uses it or its items 15 to 17. Keep to this when adding cases.
    std::vector<SceneObject*> rooms;
    std::vector<SceneObject*> shelves;
    std::vector<MeshRenderer*> items;
    for (int room = 0; room < 8; ++room) {
        SceneObject& root = mContext.Create(("Room " + std::to_string(room)).c_str());
        root.GetTransform().SetLocalPosition({10.0f * static_cast<float>(room), 0, 0});
        rooms.push_back(&root);
        Box("Floor", room % 2 == 0 ? 2 : 0, &root);
        SceneObject& shelf = Box("Shelf", 0, &root).Object();
        shelves.push_back(&shelf);
        for (int i = 0; i < 3; ++i) {
            MeshRenderer& item =
                Box(("Item " + std::to_string(room) + "." + std::to_string(i)).c_str(), i == 1 ? 2 : 0, &shelf);
            item.Object().GetTransform().SetLocalPosition({0, 1.0f + static_cast<float>(i), 0});
            // Layers and shadow flags differ between neighbours, so an entry that took over
            // another draw's fields would not compare equal.
            item.CastShadows = i != 2;
            items.push_back(&item);
        }
    }
    mContext.Step();
    const size_t everything = mContext.GetScene().ObjectCount();

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on one scene and build on each other: what one switches off, a
    // later one may switch on again, as with room 7 near the end.
    const Case cases[] = {
        {"a renderer off", [&] { items[4]->SetEnabled(false); }},
        {"the renderer on", [&] { items[4]->SetEnabled(true); }},
        {"an object off", [&] { shelves[2]->SetActive(false); }},
        {"the object on", [&] { shelves[2]->SetActive(true); }},
        {"a subtree freed", [&] { mContext.GetScene().Destroy(*shelves[5]); }},
        {"a child added", [&] { Box("New", 2, shelves[1]); }},
        {"a leaf given a new parent", [&] { items[0]->Object().SetParent(rooms[6], true); }},
        {"a subtree given a new parent", [&] { shelves[3]->SetParent(rooms[7], false); }},
        {"a layer changed", [&] { items[7]->Object().SetLayer(2); }},
        {"an object moved first among its siblings", [&] { shelves[6]->GetTransform().SetSiblingIndex(0); }},
        {"two changes in one frame",
         [&] {
             // Item 8 is in room 2, so this frame has changes in two separate rooms and the list
             // must be mended in two places.
             items[8]->SetEnabled(false);
             rooms[7]->SetActive(false);
         }},
        {"a first and a last draw gone", [&] {
             rooms[0]->SetActive(false);
             rooms[7]->SetActive(true);
             // Item 22 belongs to room 7, which comes back in this same frame, so its draws must
             // return without this one.
             items[22]->SetEnabled(false);
         }}};
    // Compares exactly, matrices included: a mended draw has to equal a freshly made one, not
    // merely come close.
    const auto same = [](const MeshDraw& a, const MeshDraw& b) {
        return a.object == b.object && a.mesh == b.mesh && a.materials == b.materials && a.world == b.world &&
               a.layer == b.layer && a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows &&
               a.bevel == b.bevel && a.lightmapIndex == b.lightmapIndex &&
               a.lightmapScaleOffset == b.lightmapScaleOffset;
    };
    for (const Case& c : cases) {
        c.change();
        mContext.Step();
        // Read before the forced rebuild below, which would replace the count with that of a full
        // walk.
        EXPECT_LT(Graphics().LastWalkVisits(), everything) << c.what;
        // Copies are needed because the next step updates the snapshot in place; a reference would
        // end up being compared with itself.
        const std::vector<MeshDraw> mended = Graphics().Snapshot().meshes;
        std::vector<std::vector<uint32_t>> lists;
        for (const CameraView& v : Graphics().Snapshot().cameras) lists.push_back(v.meshes);

        // Discards what was kept, so the next step makes the reference list from the whole scene.
        // The following case then starts from that rebuilt list.
        Graphics().Invalidate();
        mContext.Step();
        const RenderSnapshot& fresh = Graphics().Snapshot();
        ASSERT_EQ(mended.size(), fresh.meshes.size()) << c.what;
        for (size_t i = 0; i < mended.size(); ++i) {
            EXPECT_TRUE(same(mended[i], fresh.meshes[i])) << c.what << ", draw " << i;
        }
        ASSERT_EQ(lists.size(), fresh.cameras.size()) << c.what;
        for (size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(lists[i], fresh.cameras[i].meshes) << c.what;
    }
}

// A component that has nothing to do with drawing, switched on and off every frame, must not make the snapshot walk
// the scene again; a renderer switched, or an object holding one deactivated, must.
TEST_F(SnapshotTest, OnlyWhatIsShownChangesTheStructureTheSnapshotKeeps) {
    // An empty component that has an enabled state but nothing to draw.
    struct Blinker : Component {};
    SceneObject& main = mContext.Create("Main Camera");
    main.AddComponent<Camera>();
    MeshRenderer& box = Box("Box");
    Blinker& blinker = box.Object().AddComponent<Blinker>();
    SceneObject& plain = mContext.Create("Plain");
    // Lets the first walk finish, so that the revision read below belongs to a settled scene.
    mContext.Step();
    Scene& scene = mContext.GetScene();
    const uint64_t before = scene.StructureRevision();
    for (int i = 0; i < 4; ++i) {
        // Runs off, on, off, on. Both the component and the plain object end switched on, as they
        // began, and a step after each change would reveal a late rise of the revision.
        blinker.SetEnabled(i % 2 == 1);
        plain.SetActive(i % 2 == 1);
        mContext.Step();
    }
    EXPECT_EQ(scene.StructureRevision(), before);

    struct Case {
        const char* what;
        std::function<void()> change;
        // The number of draws expected once the change is made; the box is the one renderer in
        // this scene.
        size_t draws;
    };
    const Case cases[] = {
        {"renderer disabled", [&] { box.SetEnabled(false); }, 0},
        {"renderer enabled", [&] { box.SetEnabled(true); }, 1},
        {"its object deactivated", [&] { box.Object().SetActive(false); }, 0},
        {"its object activated", [&] { box.Object().SetActive(true); }, 1},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, since the revision goes on changing from one to the next.
        const uint64_t revision = scene.StructureRevision();
        c.change();
        // Checked before the step: the change itself must mark the structure, because the step
        // relies on that to know it has to walk again.
        EXPECT_NE(scene.StructureRevision(), revision) << c.what;
        mContext.Step();
        EXPECT_EQ(Graphics().Snapshot().meshes.size(), c.draws) << c.what;
    }
}

}  // namespace
}  // namespace bw
