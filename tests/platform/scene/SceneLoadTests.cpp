/*
 * Loads scenes into a running engine and compares the resulting objects with values written out
 * here. Content files go through the engine's LoadSceneNow or LoadSceneInBackground, while
 * generated JSON goes straight to SceneLoader::LoadText on a scene local to the test, so the exact
 * error text can be checked. ExpectAllKinds serves both the loaded Rex and its clone; only the
 * expected reference targets differ. Each test owns its SceneFixture, but the Events() list is
 * shared by the whole process, so a test that compares it has to clear it first.
 */
#include "SceneFixture.h"
#include "platform/core/Transform.h"
#include "platform/scene/Clone.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace bw::scenetest {
namespace {

// True when every component differs by less than 1e-4. Used for the results of rotations, which
// carry rounding; the other vectors are compared exactly.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// Every field kind of AllKinds.json, checked on `rex` (the original or a copy); `self`, `buddy`, `toys` and
// `marker` are where its references must point.
void ExpectAllKinds(SceneObject& rex, SceneObject* buddy, SceneObject* toys, SceneObject* marker) {
    auto* pet = rex.GetComponent<ScenePet>();
    // A failed ASSERT returns from this helper only, so the calling test still runs its remaining
    // lines.
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->Hungry);
    EXPECT_EQ(pet->Level, -7);
    // -128 is the lowest int8_t and the next line's 65535 the highest uint16_t, so a range check
    // that is off by one would show here.
    EXPECT_EQ(pet->Small, -128);
    EXPECT_EQ(pet->Medium, 65535);
    EXPECT_FLOAT_EQ(pet->Speed, 2.5f);
    EXPECT_DOUBLE_EQ(pet->Precise, 0.125);
    EXPECT_EQ(pet->Nick, "Rexy");
    EXPECT_EQ(pet->Feeling, Mood::Grumpy);
    EXPECT_EQ(pet->Size, glm::vec2(1, 2));
    EXPECT_EQ(pet->Home, glm::vec3(4, 5, 6));
    EXPECT_EQ(pet->Tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // Turning a vector instead of comparing components accepts both q and -q, which are the same
    // rotation.
    EXPECT_TRUE(Near(pet->Facing * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0))) << "quaternion [x, y, z, w], 90° about Z";
    EXPECT_EQ(pet->Friend.Get(), buddy);
    EXPECT_EQ(pet->FavouriteToy.Get(), toys->GetComponent<SceneToy>()) << "the first component of the field's type";
    // SceneBall is a SceneToy too, so this and the line above tell the two apart only while a
    // plain toy stands before the ball on that object.
    EXPECT_EQ(pet->Ball.Get(), toys->GetComponent<SceneBall>());
    EXPECT_EQ(pet->OnPet.target.Get(), toys);
    EXPECT_EQ(pet->OnPet.component, "SceneToy");
    EXPECT_EQ(pet->OnPet.operation, "SetVolume");
    // std::get throws if the variant holds another type, so this has to stop the helper first.
    ASSERT_TRUE(std::holds_alternative<float>(pet->OnPet.arg)) << "an int constant widens to the float parameter";
    EXPECT_FLOAT_EQ(std::get<float>(pet->OnPet.arg), 3.0f);
    EXPECT_EQ(pet->Weights, (std::vector<float>{1, 2.5f, 4}));
    ASSERT_EQ(pet->Pack.size(), 3u);
    EXPECT_EQ(pet->Pack[0].Get(), buddy);
    // An unset entry keeps its place in the list; dropping it would move the reference to rex from
    // slot 2 to slot 1.
    EXPECT_FALSE(pet->Pack[1].IsSet());
    EXPECT_EQ(pet->Pack[2].Get(), &rex);
    ASSERT_EQ(pet->Route.size(), 2u);
    EXPECT_EQ(pet->Route[0].Position, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(pet->Route[0].Wait, 1);
    EXPECT_EQ(pet->Route[1].Marker.Get(), marker);
    EXPECT_FLOAT_EQ(pet->Spot.Wait, 9);
    // References inside records are followed both in a list (Route) and in a single field (Spot).
    // In a clone the Route marker becomes the copied child while this one stays on the original
    // Buddy.
    EXPECT_EQ(pet->Spot.Marker.Get(), buddy);
    // The empty middle row has to survive: three rows with lengths 2, 0 and 1.
    EXPECT_EQ(pet->Grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    auto* recorder = rex.GetComponent<SceneRecorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_FALSE(recorder->Enabled());

    EXPECT_EQ(rex.Tag(), "Player");
    EXPECT_EQ(rex.Layer(), 3);
    EXPECT_TRUE(rex.IsStatic());
    const Transform& t = rex.GetTransform();
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(Near(t.LocalEulerAngles(), glm::vec3(0, 90, 0)));
    EXPECT_EQ(t.LocalScale(), glm::vec3(2));
}

TEST(SceneLoad, EveryFieldKindLoadsFromTheFileAndReferencesPointWhereTheIdsSay) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("AllKinds"));
    SceneObject* rex = f.Find("Rex");
    ASSERT_NE(rex, nullptr);
    // Marker is inactive, as checked below, so f.Find has to reach inactive objects as well.
    SceneObject* marker = f.Find("Marker");
    ExpectAllKinds(*rex, f.Find("Buddy"), f.Find("Toys"), marker);
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(marker->Parent(), rex);
    EXPECT_EQ(marker->GetTransform().LocalScale(), glm::vec3(0.5f));
    EXPECT_EQ(f.GetEngine().CurrentSceneName(), "AllKinds");
}

// Ids far beyond the others are kept apart from the dense ones; an id stays taken wherever it is kept, and references
// find it either way.
TEST(SceneLoad, IdsFarApartAndCloseTogetherAreEachUniqueAndFound) {
    SceneFixture f;
    // Lists the two far ids first, then 1 to 3000 without names, then optionally 5000 again.
    // Pointer comes last and has no id of its own; it refers to both far ids and to one of the
    // close ones.
    auto text = [](bool repeat) {
        std::string objects = R"({"id": 5000, "name": "Far"}, {"id": 90001, "name": "Farther"})";
        for (int id = 1; id <= 3000; ++id) objects += R"(, {"id": )" + std::to_string(id) + "}";
        if (repeat) objects += R"(, {"id": 5000})";
        objects += R"(, {"name": "Pointer", "components": [{"type": "ScenePet", "Friend": {"ref": 5000}, "Pack": [)"
                   R"({"ref": 90001}, {"ref": 2999}]}]})";
        return R"({"format": 1, "objects": [)" + objects + "]}";
    };
    {
        Scene scene(f.GetEngine(), "Ids");
        const Status loaded = SceneLoader::LoadText(scene, text(true), "ids", BW_SCENE_TEST_CONTENT);
        ASSERT_FALSE(loaded);
        // The two far objects take indexes 0 and 1 and ids 1 to 3000 take 2 to 3001, so the repeat
        // is at 3002.
        EXPECT_EQ(loaded.Error(), "ids: objects[3002].id: id 5000 is used twice in this file");
    }
    Scene scene(f.GetEngine(), "Ids");
    const Status loaded = SceneLoader::LoadText(scene, text(false), "ids", BW_SCENE_TEST_CONTENT);
    ASSERT_TRUE(loaded) << loaded.Error();
    auto* pet = scene.Find("Pointer", true)->GetComponent<ScenePet>();
    EXPECT_EQ(pet->Friend.Get(), scene.Find("Far", true));
    ASSERT_EQ(pet->Pack.size(), 2u);
    EXPECT_EQ(pet->Pack[0].Get(), scene.Find("Farther", true));
    ASSERT_NE(pet->Pack[1].Get(), nullptr);
    // The objects with ids 1 to 3000 have no name to search by, so the id itself identifies the
    // target.
    EXPECT_EQ(pet->Pack[1].Get()->FileId(), 2999);
}

TEST(SceneLoad, SettingsSetGravityAndPhysicsRateAndKeepOtherKeysAsRawJson) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("AllKinds"));
    const SceneSettings& s = f.GetScene().Settings();
    EXPECT_EQ(s.gravity, glm::vec3(0, -20, 0));
    EXPECT_FLOAT_EQ(s.physicsRate, 60);
    // The scene's rate reaches the engine's clock: 60 steps a second make a fixed step of 1/60 s.
    EXPECT_FLOAT_EQ(f.GetEngine().GetTime().FixedDeltaTime(), 1.0f / 60);
    ASSERT_EQ(s.extra.count("fog"), 1u);
    // Compared character for character, so the kept text has no blanks between its tokens.
    EXPECT_EQ(s.extra.at("fog"), R"({"color":[0.8,0.9,1,1],"density":0.01})");
}

// Keys alike in length or in their first letters are still different keys, in small objects and in big ones; a key
// given twice is found at any depth, in objects of any size.
TEST(SceneLoad, KeysAlikeInLengthOrStartAreDifferentAndARepeatIsFoundAtAnyDepth) {
    SceneFixture f;
    // `repeat` is pasted right after the last key of "many", so it is either empty or starts with
    // a comma.
    auto text = [](const std::string& repeat) {
        std::string settings = R"("fogDensityNear": 1, "fogDensityFar": 2, "ab": 3, "ba": 4)";
        std::string big;
        for (int i = 0; i < 20; ++i)
            big += std::string(i ? ", " : "") + R"("sharedPrefixKey)" + std::to_string(i) + R"(": 0)";
        // The two {"ref": 1} entries use the same key in separate objects, which is no repeat.
        // They also name the object's own id before the "id" key has appeared in the text.
        return R"({"format": 1, "settings": {)" + settings + R"(, "many": {)" + big + repeat +
               R"(}}, "objects": [{"components": [{"type": "ScenePet", "Pack": [{"ref": 1}, {"ref": 1}]}], "id": 1}]})";
    };
    {
        Scene scene(f.GetEngine(), "Keys");
        const Status loaded = SceneLoader::LoadText(scene, text(""), "keys", BW_SCENE_TEST_CONTENT);
        ASSERT_TRUE(loaded) << loaded.Error();
        // The four short settings plus "many" make five; keys mistaken for one another would lower
        // the count or fail the load.
        EXPECT_EQ(scene.Settings().extra.size(), 5u);
    }
    // The first case repeats a key of the big object, which already holds numbers 0 to 19; the
    // second repeats one in a tiny object two arrays down.
    const struct {
        std::string text;
        std::string error;
    } repeats[] = {
        {text(R"(, "sharedPrefixKey7": 1)"), "keys: settings.many.sharedPrefixKey7: the key is given twice"},
        {text(R"(, "x": [{"a": [{"deep": 1, "deep": 2}]}])"),
         "keys: settings.many.x[0].a[0].deep: the key is given twice"},
    };
    for (const auto& c : repeats) {
        Scene scene(f.GetEngine(), "Keys");
        const Status loaded = SceneLoader::LoadText(scene, c.text, "keys", BW_SCENE_TEST_CONTENT);
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.Error(), c.error);
    }
}

TEST(SceneLoad, ACloneCopiesEveryFieldAndPointsInsideReferencesAtTheCopies) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("AllKinds"));
    SceneObject* rex = f.Find("Rex");
    Result<SceneObject*> copy = Clone(*rex, nullptr);
    ASSERT_TRUE(copy) << copy.Error();
    SceneObject* copiedMarker = copy.Value()->FindChild("Marker");
    ASSERT_NE(copiedMarker, nullptr);
    // Two objects are called Marker by now, and f.Find has to give the original. Without this
    // check, a copy that shared the original child would pass the reference checks below.
    ASSERT_NE(copiedMarker, f.Find("Marker"));
    // Rex's own references (to itself and its child) follow the copy; the others stay.
    ExpectAllKinds(*copy.Value(), f.Find("Buddy"), f.Find("Toys"), copiedMarker);
    EXPECT_EQ(copy.Value()->GetComponent<ScenePet>()->Pack[2].Get(), copy.Value());
    EXPECT_FALSE(copiedMarker->ActiveSelf());
}

TEST(SceneLoad, TemplateInstancesTakeTheirOverridesAndKeepTheirOwnReferencesInside) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("Pets"));
    SceneObject* owner = f.Find("Owner");
    SceneObject* sammy = f.Find("Sammy");
    SceneObject* molly = f.Find("Molly");
    ASSERT_TRUE(owner && sammy && molly);

    // The instance's own keys.
    EXPECT_EQ(sammy->GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(sammy->Tag(), "Pet");
    EXPECT_EQ(molly->Tag(), "Rescue");
    EXPECT_FALSE(molly->ActiveSelf());
    EXPECT_EQ(owner->GetComponent<ScenePet>()->Friend.Get(), sammy) << "a scene id names the instance root";

    // Internal references resolve inside each copy.
    auto* sammyPet = sammy->GetComponent<ScenePet>();
    auto* mollyPet = molly->GetComponent<ScenePet>();
    EXPECT_EQ(sammyPet->Friend.Get(), sammy->FindChild("Body"));
    // Molly's override renames Body to Torso, yet the template's reference still finds it, so it
    // does not depend on the name.
    EXPECT_EQ(mollyPet->Friend.Get(), molly->FindChild("Torso"));
    EXPECT_EQ(sammyPet->OnPet.target.Get(), sammy->FindChild("Head"));
    EXPECT_EQ(sammy->FindChild("Head")->GetComponent<ScenePet>()->Friend.Get(), sammy);

    // Overrides: fields, references to the scene's ids, a child by path, enabled, an object's name.
    EXPECT_FLOAT_EQ(sammyPet->Speed, 3);
    EXPECT_FLOAT_EQ(mollyPet->Speed, 9);
    EXPECT_EQ(mollyPet->Nick, "Sam") << "fields not overridden keep the template's values";
    ASSERT_EQ(mollyPet->Pack.size(), 1u);
    EXPECT_EQ(mollyPet->Pack[0].Get(), owner);
    SceneObject* head = molly->FindChild("Head");
    EXPECT_EQ(head->GetComponent<ScenePet>()->Friend.Get(), owner);
    EXPECT_FLOAT_EQ(head->GetComponent<SceneToy>()->Squeak, 4);
    EXPECT_FALSE(head->GetComponent<SceneToy>()->Enabled());
    EXPECT_EQ(molly->FindChild("Body"), nullptr);

    // Added components and children on an instance.
    ASSERT_EQ(molly->GetComponents<SceneToy>().size(), 1u);
    EXPECT_FLOAT_EQ(molly->GetComponent<SceneToy>()->Squeak, 7);
    EXPECT_NE(molly->FindChild("Collar"), nullptr);

    // A template inside a template, with overrides naming its own file's ids.
    SceneObject* litter = f.Find("Litter");
    ASSERT_NE(litter, nullptr);
    SceneObject* pup = litter->FindChild("Pup");
    ASSERT_NE(pup, nullptr);
    EXPECT_EQ(pup->GetComponent<ScenePet>()->Nick, "Pup");
    // The override inside the litter's template names that template's own root, not an object of
    // the scene.
    EXPECT_EQ(pup->GetComponent<ScenePet>()->Pack.at(0).Get(), litter);
    EXPECT_EQ(pup->GetComponent<ScenePet>()->Friend.Get(), pup->FindChild("Body"));
}

TEST(SceneLoad, ABindingFromTheFileCallsItsOperation) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("Pets"));
    SceneObject* sammy = f.Find("Sammy");
    // The binding targets Head, as the previous test checks. Squeezes starts at 0, so 1 below
    // means the operation ran exactly once.
    ASSERT_TRUE(sammy->GetComponent<ScenePet>()->OnPet.Call());
    EXPECT_EQ(sammy->FindChild("Head")->GetComponent<SceneToy>()->Squeezes, 1);
}

TEST(SceneLoad, BackgroundLoadReportsRisingProgressAndSwitchesAtTheEndOfTheFrameItCompletes) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("AllKinds"));
    // Drops whatever loading AllKinds recorded, so that the checks below see only the background
    // load.
    Events().clear();
    std::shared_ptr<LoadOperation> op = f.GetEngine().LoadSceneInBackground("Small");
    ASSERT_FALSE(op->Failed());
    EXPECT_FLOAT_EQ(op->Progress(), 0);
    float last = 0;
    int frames = 0;
    // The cap turns a load that never finishes into a failure at the ASSERT below instead of an
    // endless loop.
    while (!op->IsDone() && frames < 100) {
        // Checked before stepping, while the load is known to be unfinished; the step that follows
        // may be the one that switches.
        EXPECT_EQ(f.GetEngine().CurrentSceneName(), "AllKinds") << "no switch before the load completes";
        EXPECT_TRUE(Events().empty()) << "nothing of the new scene runs before the switch";
        f.Step();
        ++frames;
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1);
    // More than one frame shows that the work was spread out and not done in a single step.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(f.GetEngine().CurrentSceneName(), "Small") << "switched in the frame that completed";
    // Creation and enabling happen in the switching frame, while the start step waits for the next
    // one. The exact list also means that leaving AllKinds recorded no "disable" entry.
    EXPECT_EQ(Events(), (std::vector<std::string>{"create Hello", "enable Hello"}));
    f.Step();
    EXPECT_EQ(Events().back(), "start Hello");
}

TEST(SceneLoad, ABackgroundLoadOfABadFileFailsAtOnceAndKeepsTheScene) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("Small"));
    std::shared_ptr<LoadOperation> op = f.GetEngine().LoadSceneInBackground("Missing");
    // Done means finished, not successful, so callers have to ask Failed() too. Both are already
    // set before any frame has run.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    // Gives a wrongly queued switch three frames in which to show itself.
    f.Step(3);
    EXPECT_EQ(f.GetEngine().CurrentSceneName(), "Small");
}

}  // namespace
}  // namespace bw::scenetest
