#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;

namespace bw {

class Collider;
class SceneObject;

// The touching pairs of a PhysicsWorld and the Enter/Stay/Exit callbacks they cause.
//
// After each step Gather reads every manifold of the dispatcher once into a flat vector, sorts it by
// (kind, object serials, collider serials) and merges it with the previous step's pairs into the step's events,
// which Deliver sends in that order. Everything lives in vectors reused from step to step.
class ContactTracker {
  public:
    enum class Kind : uint8_t { Trigger, Contact };
    enum class Phase : uint8_t { Enter, Stay, Exit };

    // Reads the touching manifolds and builds this step's events.
    void Gather(btCollisionDispatcher &dispatcher);
    // A solid contact found outside Bullet's pairs: a character move that stopped against `b` touched it, though
    // it ends up too close to its surface for Bullet to say so. Counted at the next Gather like a manifold's.
    void AddTouch(Collider &a, Collider &b, const glm::vec3 &point, const glm::vec3 &normalOnA);
    // Sends the step's events, then any Exits queued while sending.
    void Deliver();
    // Ends every pair of the collider, queueing their Exits (captured now, while the collider still knows its
    // body). With `silent` the pairs are dropped without callbacks (scene teardown).
    void EndPairsOf(Collider &collider, bool silent);
    // Sends the queued Exits now, unless a delivery is running (it sends them when its pass ends).
    void FlushQueued();
    void Clear();
    size_t PairCount() const { return mPairs.size(); }
    bool Delivering() const { return mDelivering; }

  private:
    struct Pair {
        uint64_t objectA, objectB, colliderA, colliderB;
        Kind kind;
        Collider *a;
        Collider *b;
        glm::vec3 point;
        glm::vec3 normal;  // on A, pointing from B towards A
        float separation;  // the manifold's least distance; below zero, the overlap
    };
    struct Event {
        Phase phase;
        Pair pair;
        // The bodies' objects when they differ from the colliders' own (compound roots), captured with the event.
        SceneObject *rootA;
        SceneObject *rootB;
    };
    // The delivery order; defined here so the sort inlines it.
    static bool Less(const Pair &x, const Pair &y) {
        if (x.kind != y.kind) return x.kind < y.kind;
        if (x.objectA != y.objectA) return x.objectA < y.objectA;
        if (x.objectB != y.objectB) return x.objectB < y.objectB;
        if (x.colliderA != y.colliderA) return x.colliderA < y.colliderA;
        return x.colliderB < y.colliderB;
    }
    static bool Same(const Pair &x, const Pair &y);
    static Event MakeEvent(Phase phase, const Pair &pair);
    static void PrefetchCollider(const btCollisionObject *object);
    static void PrefetchReceivers(const Collider &collider);
    void Send(const Event &event);
    void DrainQueued();

    std::vector<Pair> mPairs;    // touching after the last step, sorted
    std::vector<Pair> mScratch;  // this step's, while gathering
    std::vector<Pair> mTouches;  // from AddTouch, for the next Gather
    std::vector<Event> mEvents;
    std::vector<Event> mQueued;
    size_t mCursor = 0;
    bool mDelivering = false;
};

}  // namespace bw
