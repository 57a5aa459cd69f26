/*
 * Checks the ways of finding things in a scene: by component type, name, tag, place in the
 * hierarchy, or whether a component is running, and then the references that outlive what they
 * point at. Expected results are either written out by hand or gathered by walking the whole
 * scene, which gives a slow but simple answer to compare with the fast one. Scene order, depth
 * first through the hierarchy, decides which match comes first and how lists are ordered. Objects
 * to be destroyed usually stay in memory until the next step, so several tests look both before
 * and after one.
 */
#include "platform/core/Engine.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace bw {
namespace {

struct Interaction : Component {};
struct PushInteraction : Interaction {};
struct Other : Component {};

TEST(Lookups, TypedLookupFindsTheFirstComponentOfABaseTypeEnabledOrNot) {
    test::SceneTestContext c;
    SceneObject& door = c.Create("Door");
    door.AddComponent<Other>();
    auto& push = door.AddComponent<PushInteraction>();
    // Being disabled does not hide a component from a typed lookup, as the next two checks show.
    push.SetEnabled(false);
    EXPECT_EQ(door.GetComponent<Interaction>(), &push);
    EXPECT_EQ(door.GetComponent<PushInteraction>(), &push);
    EXPECT_EQ(door.GetComponents<Component>().size(), 2u);
}

TEST(Lookups, ChildrenAreSearchedSelfFirstThenDepthFirstAndParentsUpwards) {
    test::SceneTestContext c;
    SceneObject& root = c.Create("Root");
    SceneObject& a = c.Create("A", &root);
    SceneObject& a1 = c.Create("A1", &a);
    SceneObject& b = c.Create("B", &root);
    auto& deep = a1.AddComponent<Interaction>();
    auto& shallow = b.AddComponent<Interaction>();
    EXPECT_EQ(root.GetComponentInChildren<Interaction>(), &deep) << "depth first: A's subtree before B";
    EXPECT_EQ(a1.GetComponentInParent<Interaction>(), &deep) << "self first";
    // This one is added last yet is found first, since the search starts at the object itself.
    auto& top = root.AddComponent<Interaction>();
    EXPECT_EQ(root.GetComponentInChildren<Interaction>(), &top);
    EXPECT_EQ(b.GetComponentInParent<Interaction>(), &shallow);
    EXPECT_EQ(root.GetComponentsInChildren<Interaction>(), (std::vector<Interaction*>{&top, &deep, &shallow}));
    // Switching A off also takes out A1 below it, and with it `deep`; B is a sibling and stays.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Interaction>(false), (std::vector<Interaction*>{&top, &shallow}));
}

TEST(Lookups, FindByNameAndTagSeeOnlyActiveObjectsUnlessAsked) {
    test::SceneTestContext c;
    SceneObject& pet = c.Create("CharController");
    pet.SetTag("Player");
    SceneObject& hidden = c.Create("LoadingLabel");
    hidden.SetActive(false);
    Scene& s = c.GetScene();
    EXPECT_EQ(s.Find("CharController"), &pet);
    EXPECT_EQ(s.FindWithTag("Player"), &pet);
    EXPECT_EQ(s.Find("LoadingLabel"), nullptr);
    EXPECT_EQ(s.Find("LoadingLabel", true), &hidden);
    EXPECT_EQ(s.Find("charcontroller"), nullptr) << "names match exactly";
}

TEST(Lookups, AllOfATypeComeInSceneOrder) {
    test::SceneTestContext c;
    SceneObject& second = c.Create("Second");
    SceneObject& first = c.Create("First");
    second.SetParent(&first);  // scene order is the hierarchy, not creation order
    auto& a = first.AddComponent<Interaction>();
    auto& b = second.AddComponent<PushInteraction>();
    auto& d = c.Create("Third").AddComponent<Interaction>();
    // The objects were created as Second, First, Third, but Second is now First's child, so the
    // order is First, Second, Third.
    EXPECT_EQ(c.GetScene().FindComponents<Interaction>(), (std::vector<Interaction*>{&a, &b, &d}));
    EXPECT_EQ(c.GetScene().FindComponent<PushInteraction>(), &b);
}

// Few or many of a class, made out of scene order, some inactive, one being destroyed: scene order all the same.
TEST(Lookups, AllOfATypeComeInSceneOrderHoweverManyThereAre) {
    for (const int count : {5, 40, 100}) {
        SCOPED_TRACE(count);
        test::SceneTestContext c;
        std::vector<SceneObject*> objects;
        for (int i = 0; i < count; ++i) {
            objects.push_back(&c.Create("N" + std::to_string(i)));
            objects.back()->AddComponent<Other>();
            objects.back()->AddComponent<Interaction>();
        }
        // The object made first becomes a child of the one made last, so creation order and scene
        // order differ. With a count of 5 the last object is also the one destroyed below, so this
        // child goes with it.
        objects.front()->SetParent(objects.back());
        objects[1]->SetParent(objects[2]);
        // This object now has two matching components, one found through its base class, and their
        // order on the object counts too.
        objects[2]->AddComponent<PushInteraction>();
        objects[3]->SetActive(false);
        // There is no step after this, so the lookups run while the object is still waiting to be
        // freed.
        c.GetScene().Destroy(*objects[4]);
        for (const bool includeInactive : {false, true}) {
            // The expected list comes from visiting the scene object by object with the same rule
            // on inactive ones.
            std::vector<Interaction*> walked;
            c.GetScene().VisitObjects([&](SceneObject& o) {
                if (includeInactive || o.ActiveInHierarchy()) {
                    for (Interaction* i : o.GetComponents<Interaction>()) walked.push_back(i);
                }
                return true;
            });
            EXPECT_EQ(c.GetScene().FindComponents<Interaction>(includeInactive), walked);
        }
    }
}

TEST(Lookups, TheScenesIndexesFollowRenamesRetagsReparentingAndFrees) {
    test::SceneTestContext c;
    Scene& s = c.GetScene();
    SceneObject& late = c.Create("Coin");
    SceneObject& holder = c.Create("Holder");
    SceneObject& early = c.Create("Coin", &holder);
    // Making it a child of Holder puts it behind the child already there, although it was created
    // first.
    late.SetParent(&holder);  // now after `early` among Holder's children
    EXPECT_EQ(s.Find("Coin"), &early) << "the first in scene order, not in creation order";
    early.SetName("Spent coin");
    EXPECT_EQ(s.Find("Coin"), &late);
    EXPECT_EQ(s.Find("Spent coin"), &early);
    late.SetTag("Pickup");
    early.SetTag("Pickup");
    EXPECT_EQ(s.FindAllWithTag("Pickup"), (std::vector<SceneObject*>{&early, &late}));
    late.SetTag("Untagged");
    EXPECT_EQ(s.FindAllWithTag("Pickup"), (std::vector<SceneObject*>{&early}));
    s.Destroy(early);
    // Both have lost the match for different reasons: `late` has changed its tag and `early` is
    // being destroyed, though it is not freed until the step below.
    EXPECT_EQ(s.FindWithTag("Pickup"), nullptr) << "an object being destroyed is not found";
    c.Step();
    EXPECT_EQ(s.Find("Spent coin", true), nullptr);
    EXPECT_EQ(s.Find("Coin"), &late);
}

// Names shared by many objects and names of one, made (tagged or not, with room reserved or not), changed and freed
// at random: every lookup agrees with a walk of the scene (the index drops emptied groups, reuses their slots, moves
// a group's key on when its first object goes, and grows).
TEST(Lookups, NameAndTagLookupsAgreeWithAWalkThroughRenamesAndFrees) {
    test::SceneTestContext c;
    Scene& s = c.GetScene();
    // The fixed seed gives the same sequence of numbers in each run, so a failure can be repeated.
    std::mt19937 rng(11);
    // Gives 0 to n - 1; n must not be 0, which is why an empty `live` is tested for before picking
    // from it.
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<std::string> names;
    // Six names shared by many objects and 200 used by few, so that the index meets both large
    // groups and ones that empty out.
    for (int i = 0; i < 6; ++i) names.push_back("Shared" + std::to_string(i));
    for (int i = 0; i < 200; ++i) names.push_back("Own" + std::to_string(i));
    const std::vector<std::string> tags{"Untagged", "Pickup", "Prop"};
    std::vector<SceneObject*> live;
    // Finds the first match in scene order the slow way; returning false from the visitor ends the
    // walk.
    auto walkFirst = [&](const std::string& key, bool byTag) {
        SceneObject* first = nullptr;
        s.VisitObjects([&](SceneObject& o) {
            if ((byTag ? o.Tag() : o.Name()) != key) return true;
            first = &o;
            return false;
        });
        return first;
    };
    for (int round = 0; round < 1500; ++round) {
        const size_t what = pick(10);
        // Of ten outcomes, four create, three rename, two retag and one destroys; with nothing
        // alive, it always creates.
        if (live.empty() || what < 4) {
            SceneObject* parent = live.empty() || pick(3) == 0 ? nullptr : live[pick(live.size())];
            if (pick(8) == 0) s.ReserveObjects(pick(300));
            const std::string& name = names[pick(names.size())];
            // The two ways of creating differ in when a tag is known: the first gives none, the
            // second passes one at creation.
            live.push_back(pick(2) ? &c.Create(name, parent) : &s.CreateObject(name, parent, tags[pick(tags.size())]));
        } else if (what < 7) {
            live[pick(live.size())]->SetName(names[pick(names.size())]);
        } else if (what < 9) {
            live[pick(live.size())]->SetTag(tags[pick(tags.size())]);
        } else {
            SceneObject* gone = live[pick(live.size())];
            s.DestroyImmediate(*gone);
            // Destroying an object takes its descendants with it, so pointers to them in `live`
            // would dangle. The list is built again from the scene instead of dropping just the
            // one.
            live.clear();
            s.VisitObjects([&](SceneObject& o) {
                live.push_back(&o);
                return true;
            });
        }
        // Comparing 206 names and three tags is slow, so it is done on every 25th round: 0, 25 and
        // so on up to 1475, 60 times in all.
        if (round % 25 != 0) continue;
        for (const std::string& name : names) ASSERT_EQ(s.Find(name, true), walkFirst(name, false)) << name;
        for (const std::string& tag : tags) {
            ASSERT_EQ(s.FindWithTag(tag, true), walkFirst(tag, true)) << tag;
            size_t count = 0;
            s.VisitObjects([&](SceneObject& o) {
                count += o.Tag() == tag;
                return true;
            });
            ASSERT_EQ(s.FindAllWithTag(tag, true).size(), count) << tag;
        }
    }
}

TEST(Lookups, RunningComponentsAreKeptByClassAsTheyStartAndStop) {
    test::SceneTestContext c;
    SceneObject& a = c.Create("A");
    auto& plain = a.AddComponent<Interaction>();
    auto& push = c.Create("B").AddComponent<PushInteraction>();
    c.Create("C").AddComponent<Other>();
    // The order of running components is not part of what is tested, so both sides are sorted by
    // address before they are compared.
    auto sorted = [](std::vector<Interaction*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(c.GetScene().Running<Interaction>()), sorted({&plain, &push})) << "base classes count";
    EXPECT_EQ(c.GetScene().Running<PushInteraction>(), (std::vector<PushInteraction*>{&push}));
    plain.SetEnabled(false);
    EXPECT_EQ(c.GetScene().Running<Interaction>(), (std::vector<Interaction*>{&push}));
    // Switching the object off stops its component as well, although the component itself stays
    // enabled.
    push.Object().SetActive(false);
    EXPECT_TRUE(c.GetScene().Running<Interaction>().empty());
    plain.SetEnabled(true);
    auto& later = c.Create("D").AddComponent<PushInteraction>();  // a class seen before any of it ran again
    EXPECT_EQ(sorted(c.GetScene().Running<Interaction>()), sorted({&plain, &later}));
    // Frees A along with `plain`, which was running again, so only `later` is left.
    c.GetScene().Destroy(a);
    c.Step();
    EXPECT_EQ(c.GetScene().Running<Interaction>(), (std::vector<Interaction*>{&later}));
}

TEST(Lookups, FindChildSearchesDepthFirstAndTransformsKeepWorldPlacementWhenReparented) {
    test::SceneTestContext c;
    SceneObject& rig = c.Create("Rig");
    rig.GetTransform().SetPosition({10, 0, 0});
    SceneObject& cam = c.Create("Cam", &rig);
    c.Create("Target", &cam);
    EXPECT_EQ(rig.FindChild("Target")->Parent(), &cam);
    cam.GetTransform().SetLocalPosition({1, 2, 3});
    EXPECT_EQ(cam.GetTransform().Position(), glm::vec3(11, 2, 3));
    // Keeping the world placement turns the local position into (11, 2, 3), because there is no
    // parent left to add to it.
    cam.SetParent(nullptr, true);
    EXPECT_EQ(cam.GetTransform().Position(), glm::vec3(11, 2, 3));
    // This time the local position is kept and the world one changes: the rig's 10 + 11 = 21.
    cam.SetParent(&rig, false);
    EXPECT_EQ(cam.GetTransform().Position(), glm::vec3(21, 2, 3));
}

TEST(Refs, ARefTurnsNullOnceItsTargetIsFreedAndNeverPointsAtALaterObject) {
    test::SceneTestContext c;
    SceneObject& a = c.Create("A");
    auto& comp = a.AddComponent<Other>();
    Ref<SceneObject> objectRef(a);
    Ref<Other> componentRef(comp);
    Ref<Component> baseRef = componentRef;
    EXPECT_EQ(baseRef.As<Other>().Get(), &comp);
    // The component is an Other, which does not derive from Interaction, so the conversion gives
    // null rather than a wrongly typed pointer.
    EXPECT_EQ(baseRef.As<Interaction>().Get(), nullptr);
    // Only the component is destroyed here; its object lives on, so the two references must turn
    // null separately.
    c.GetScene().Destroy(comp);
    c.Step();
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(objectRef);
    c.GetScene().Destroy(a);
    c.Step();
    EXPECT_FALSE(objectRef);
    // The freed slot is reused; the old handle must not see the newcomer.
    SceneObject& b = c.Create("B");
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(Ref<SceneObject>(b));
}

}  // namespace
}  // namespace bw
