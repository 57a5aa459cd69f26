#include "PlaceRuns.h"
#include "ReportFields.h"
#include "Runner.h"

#include "level/LevelSequence.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace bw {
namespace {

// Every place a player can visit: the places of the level order and the tutorial room. A place is checked once
// its scene file exists.
std::vector<std::string> Places() {
    std::vector<std::string> places = LevelSequence::SceneOrder();
    places.push_back("TutorialRoom");
    return places;
}

// Walkable islands a place means to have apart from its ground, by a point on each (none so far).
struct IntendedIsland {
    const char* scene;
    const char* what;
    glm::vec3 point;
};
const std::vector<IntendedIsland> cIntendedIslands = {};

std::string PathOf(const SceneObject& o) {
    std::string path = o.Name();
    for (const Transform* p = o.GetTransform().Parent(); p; p = p->Parent()) path = p->Object().Name() + "/" + path;
    return path;
}

nlohmann::json Vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// True when a path from `from` ends on `to` (both snapped onto the mesh).
bool Reaches(const NavMesh& mesh, const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 target{};
    std::vector<glm::vec3> corners;
    if (!mesh.ClosestPoint(to, target) || !mesh.FindPath(from, target, corners)) return false;
    return glm::distance(corners.back(), target) < 0.25f;
}

// Components that neither move an object nor make it something the pet plays with.
bool IsPlain(const Component& c) {
    static const std::set<std::string> plain = {"BoxCollider", "MeshCollider", "SphereCollider", "CapsuleCollider",
                                                "MeshFilter",  "MeshRenderer", "NavMeshModifier"};
    return plain.count(c.TypeName()) != 0;
}

// Plain objects that someone else's behaviour moves at run time, so they must not be static: the boy carries his
// reading chair to where he reads.
const std::set<std::string> cMovedByOthers = {"ReadingChair"};

// Colliders of plain scenery (nothing on it or above it moves it or is played with) that were left out of the
// bake because their object is not marked static.
std::vector<std::string> SceneryNotStatic(Scene& scene) {
    std::vector<std::string> loose;
    for (Collider* collider : scene.FindComponents<Collider>()) {
        const SceneObject& o = collider->Object();
        if (collider->IsTrigger() || !collider->Enabled() || !o.ActiveInHierarchy() || o.IsStatic()) continue;
        if (cMovedByOthers.count(o.Name()) != 0) continue;
        bool plain = true;
        for (const Transform* t = &o.GetTransform(); t && plain; t = t->Parent()) {
            const SceneObject& up = t->Object();
            if (up.Tag() != "Untagged") plain = false;
            for (const Component* c : up.GetComponents<Component>()) plain = plain && IsPlain(*c);
        }
        if (plain) loose.push_back(PathOf(o) + " (" + collider->TypeName() + ")");
    }
    return loose;
}

nlohmann::json NavReport(Engine& engine) {
    nlohmann::json out = nlohmann::json::object();
    Scene& scene = engine.CurrentScene();
    const NavMesh* mesh = engine.GetSubsystem<NavMeshSystem>()->Mesh();
    const SceneObject* pet = scene.Find("CharController", true);
    out["has_mesh"] = mesh != nullptr;
    out["has_pet"] = pet != nullptr;
    out["scenery_not_static"] = SceneryNotStatic(scene);
    if (!mesh || !pet) return out;
    const glm::vec3 start = pet->GetTransform().Position();
    glm::vec3 onMesh{};
    out["pet_on_mesh"] = mesh->ClosestPoint(start, onMesh);
    out["islands"] = nlohmann::json::array();
    for (const NavMesh::Island& island : mesh->Islands()) {
        out["islands"].push_back({{"area", island.area},
                                  {"point", Vec(island.point)},
                                  {"min", Vec(island.min)},
                                  {"max", Vec(island.max)},
                                  {"reached", Reaches(*mesh, start, island.point)}});
    }
    out["people_out_of_reach"] = nlohmann::json::array();
    for (const Component* c : scene.FindComponents<Component>()) {
        if (c->TypeName() != "EmotionHandler") continue;
        if (!Reaches(*mesh, start, c->Object().GetTransform().Position())) {
            out["people_out_of_reach"].push_back(PathOf(c->Object()));
        }
    }
    return out;
}

bool Intended(const std::string& scene, const nlohmann::json& island) {
    const glm::vec3 min(island["min"][0], island["min"][1], island["min"][2]);
    const glm::vec3 max(island["max"][0], island["max"][1], island["max"][2]);
    for (const IntendedIsland& intended : cIntendedIslands) {
        const glm::vec3& p = intended.point;
        if (scene == intended.scene && glm::all(glm::greaterThanEqual(p, min - 0.3f)) &&
            glm::all(glm::lessThanEqual(p, max + 0.3f))) {
            return true;
        }
    }
    return false;
}

using PlaceNavigationTest = test::PlaceSceneTest;

}  // namespace

TEST_F(PlaceNavigationTest, EveryPlaceBakesOneWalkableGroundThePetAndItsPeopleShareWithItsSceneryStatic) {
    int checked = 0;
    for (const std::string& scene : Places()) {
        if (!std::filesystem::exists(test::SourceDir() / "content/scenes" / (scene + ".json"))) continue;
        SCOPED_TRACE(scene);
        ++checked;
        ReportFields::Add("nav", NavReport);
        const Runner::Outcome out = Runner(test::PlaceRun(scene, 0)).Execute();
        ReportFields::Clear();
        ASSERT_EQ(out.exitCode, 0) << out.error;
        const nlohmann::json& nav = out.report["nav"];
        EXPECT_EQ(nav["scenery_not_static"], nlohmann::json::array()) << "scenery the bake leaves out";
        ASSERT_TRUE(nav["has_mesh"].get<bool>()) << "no navigation mesh";
        ASSERT_TRUE(nav["has_pet"].get<bool>());
        EXPECT_TRUE(nav["pet_on_mesh"].get<bool>()) << "the pet starts off the mesh";
        for (const nlohmann::json& island : nav["islands"]) {
            if (island["reached"].get<bool>() || Intended(scene, island)) continue;
            ADD_FAILURE() << "an island the pet cannot walk to: " << island.dump();
        }
        EXPECT_EQ(nav["people_out_of_reach"], nlohmann::json::array()) << "people the pet cannot walk to";
    }
    EXPECT_GE(checked, 3);
}

}  // namespace bw
