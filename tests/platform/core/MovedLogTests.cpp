/*
 * Checks the scene's log of moved transforms by running a model beside it: a set per reader of
 * what it has yet to be told. Random moves go into every set, a read compares the scene's answer
 * with one set and empties it, and freed objects leave them all. A second test has one reader fall
 * far behind another, which bounds the log and makes the late reader start over. A reader's first
 * read opens it, so it must come before the moves it is to hear of.
 */
#include "platform/core/Scene.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace bw {
namespace {

// Drops order and duplicates, so comparing its size with the vector's shows whether a transform
// was listed twice.
std::set<Transform*> AsSet(const std::vector<Transform*>& list) { return {list.begin(), list.end()}; }

// What a reader is given of the transforms moved: those with no moved ancestor (it takes whole subtrees).
std::set<Transform*> TopMost(const std::set<Transform*>& moved) {
    std::set<Transform*> top;
    for (Transform* t : moved) {
        bool covered = false;
        // The walk goes up through unmoved parents too: with A over B over C and only A and C
        // moved, C is still covered by A.
        for (Transform* p = t->Parent(); p && !covered; p = p->Parent()) covered = moved.count(p) != 0;
        if (!covered) top.insert(t);
    }
    return top;
}

// Several readers read the log at their own pace (the physics sync several times a frame, the snapshot once):
// each must get every transform moved since its own last read (or an ancestor of it), exactly once, whatever the
// others read.
TEST(MovedLog, EveryReaderSeesEachMoveSinceItsOwnLastReadExactlyOnce) {
    test::SceneTestContext c;
    Scene& scene = c.GetScene();
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < 30; ++i) {
        // Every fourth object gets a parent from earlier in the list, which gives chains: 12 hangs
        // under 4, and 4 under 1. The others are roots.
        SceneObject* parent = i > 3 && i % 4 == 0 ? objects[static_cast<size_t>(i / 3)].Get() : nullptr;
        objects.emplace_back(&c.Create("O" + std::to_string(i), parent));
    }
    constexpr int cReaders = 3;
    std::vector<std::set<Transform*>> expected(cReaders);
    std::vector<Transform*> out;
    bool complete = false;
    for (uint64_t r = 0; r < cReaders; ++r) {
        scene.ReadMoved(100 + r, out, complete);
        EXPECT_FALSE(complete) << "a reader's first read cannot know what came before";
        EXPECT_TRUE(out.empty());
    }

    // A fixed seed makes each run repeat the same rounds. The unsigned product wraps by design,
    // and the shift drops the low bits, which vary least in such a generator.
    uint32_t seed = 777;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 400; ++round) {
        const uint32_t what = next(10);
        SceneObject* o = objects[next(static_cast<uint32_t>(objects.size()))].Get();
        if (what < 6) {
            // The list keeps its entries for destroyed objects, including those that went with a
            // parent, so a drawn entry may be null.
            if (!o) continue;
            Transform& t = o->GetTransform();
            switch (next(4)) {
                case 0: t.Translate({1, 0, 0}); break;
                case 1: t.Rotate({0, 10, 0}); break;
                case 2: t.SetLocalScale(t.LocalScale() * 1.5f); break;
                // Writing the value it already has is not a move.
                case 3: t.SetLocalPosition(t.LocalPosition()); continue;
            }
            // Case 3 never gets here: its continue ends the round, so a logged no-op would show up
            // as an extra transform at the next read.
            for (auto& e : expected) e.insert(&t);
        } else if (what < 9) {
            // One reader reads while the other two sets keep growing, so entries it has finished
            // with must stay for them.
            const uint64_t r = next(cReaders);
            scene.ReadMoved(100 + r, out, complete);
            EXPECT_TRUE(complete) << "round " << round;
            EXPECT_EQ(out.size(), AsSet(out).size()) << "listed twice, round " << round;
            EXPECT_EQ(AsSet(out), TopMost(expected[r])) << "reader " << r << ", round " << round;
            expected[r].clear();
        } else if (o && o != objects.front().Get()) {
            // A freed object (and its subtree) leaves every reader's list.
            std::vector<Transform*> gone;
            // The subtree is gathered before the destroy, as its links can't be followed
            // afterwards. A pointer left in a set would be followed by TopMost, or match a new
            // object at the same address.
            std::vector<Transform*> stack{&o->GetTransform()};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                gone.push_back(t);
                for (Transform* child : t->Children()) stack.push_back(child);
            }
            scene.DestroyImmediate(*o);
            for (auto& e : expected) {
                for (Transform* t : gone) e.erase(t);
            }
            // The new transform goes into no set, so creating an object must not count as a move.
            objects.emplace_back(&c.Create("New"));
        }
    }
    EXPECT_LT(scene.MovedLogSize(), 200u) << "entries every reader has read are let go";
}

TEST(MovedLog, AReaderThatStopsReadingIsLetGoAndToldSoWithoutHoldingTheOthers) {
    test::SceneTestContext c;
    Scene& scene = c.GetScene();
    SceneObject& o = c.Create("Mover");
    std::vector<Transform*> out;
    bool complete = false;
    scene.ReadMoved(1, out, complete);
    scene.ReadMoved(2, out, complete);
    for (int i = 0; i < 20000; ++i) {
        // Each value differs from the one before, since an equal write would log nothing and the
        // size check below would fail.
        o.GetTransform().SetLocalPosition({static_cast<float>(i + 1), 0, 0});
        scene.ReadMoved(1, out, complete);
        ASSERT_TRUE(complete);
        ASSERT_EQ(out.size(), 1u);
    }
    EXPECT_LT(scene.MovedLogSize(), 5000u);
    // This read fails but also enters reader 2 again, so the next one is complete and holds just
    // the move made in between.
    scene.ReadMoved(2, out, complete);
    EXPECT_FALSE(complete) << "the reader that fell behind must look at the whole scene again";
    o.GetTransform().SetLocalPosition({-1, 0, 0});
    scene.ReadMoved(2, out, complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(out, std::vector<Transform*>{&o.GetTransform()});

    scene.CloseMovedReader(1);
    scene.CloseMovedReader(2);
    o.GetTransform().SetLocalPosition({-2, 0, 0});
    EXPECT_EQ(scene.MovedLogSize(), 0u) << "with no reader nothing is logged";
}

}  // namespace
}  // namespace bw
