#include "platform/physics/ContactTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <tuple>

namespace bw {

using physics::Prefetch;
using physics::ToGlm;

namespace {

// Exits caused by callbacks that cause more Exits settle quickly; this only stops a pathological loop.
constexpr int cMaxQueuedPasses = 64;

void SendToObject(SceneObject &object, ContactTracker::Phase phase, ContactTracker::Kind kind, Collider &other,
                  const Contact &contact) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    static constexpr Component::FrameCallback cTrigger[] = {Component::cOnTriggerEnter, Component::cOnTriggerStay,
                                                            Component::cOnTriggerExit};
    static constexpr Component::FrameCallback cContact[] = {Component::cOnContactEnter, Component::cOnContactStay,
                                                            Component::cOnContactExit};
    // Only classes with their own callback hear it (most components of a touching object have none).
    const Component::FrameCallback wanted =
        (kind == ContactTracker::Kind::Trigger ? cTrigger : cContact)[static_cast<int>(phase)];
    const auto &components = object.Components();
    // Components added by a callback hear from the next step on.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component *c = components[i].get();
        // Running, and not on its way out (destroyed or deactivated but not yet disabled).
        if (!c->HasOwn(wanted) || !c->IsActiveAndEnabled() || c->IsDestroyed()) continue;
        if (kind == ContactTracker::Kind::Trigger) {
            switch (phase) {
                case ContactTracker::Phase::Enter: c->OnTriggerEnter(other); break;
                case ContactTracker::Phase::Stay: c->OnTriggerStay(other); break;
                case ContactTracker::Phase::Exit: c->OnTriggerExit(other); break;
            }
        } else {
            switch (phase) {
                case ContactTracker::Phase::Enter: c->OnContactEnter(contact); break;
                case ContactTracker::Phase::Stay: c->OnContactStay(contact); break;
                case ContactTracker::Phase::Exit: c->OnContactExit(contact); break;
            }
        }
    }
}

// The lines Gather reads of a manifold: its first contact point (the first 128 bytes) and the two object
// pointers just before the companion ids. Manifolds are only 16-byte aligned, so both ends of each range count.
void PrefetchManifold(const btPersistentManifold *m) {
    const char *base = reinterpret_cast<const char *>(m);
    Prefetch(base + 32);
    Prefetch(base + 80);
    Prefetch(base + 124);
    const char *ids = reinterpret_cast<const char *>(&m->m_companionIdA);
    Prefetch(ids - 28);
    Prefetch(ids - 16);
}

// The user fields of a collision object (what it stands for). Bullet offers no address for them; they sit about
// this far past the world transform in the versions we build with, and a wrong guess only wastes the hint.
void PrefetchUserFields(const btCollisionObject *o) {
    Prefetch(reinterpret_cast<const char *>(&o->getWorldTransform()) + 272);
}

}  // namespace

void ContactTracker::PrefetchCollider(const btCollisionObject *o) {
    const int kind = o->getUserIndex3();
    if (kind == physics::cStandaloneCollider || kind == physics::cPlainBodyObject) {
        const auto *c = static_cast<const Collider *>(o->getUserPointer());
        Prefetch(&c->mObjectSerial);
        Prefetch(&c->mIsTrigger);
    }
}

void ContactTracker::PrefetchReceivers(const Collider &c) {
    const SceneObject &o = c.Object();
    // Its active and destroyed flags sit just before its transform; then its component list.
    Prefetch(reinterpret_cast<const char *>(&o.GetTransform()) - 1);
    Prefetch(&o.Components());
}

bool ContactTracker::Same(const Pair &x, const Pair &y) {
    return x.kind == y.kind && x.colliderA == y.colliderA && x.colliderB == y.colliderB && x.objectA == y.objectA &&
           x.objectB == y.objectB;
}

ContactTracker::Event ContactTracker::MakeEvent(Phase phase, const Pair &pair) {
    return Event{phase, pair, pair.a->mBodyObject, pair.b->mBodyObject};
}

void ContactTracker::Gather(btCollisionDispatcher &dispatcher) {
    mScratch.clear();
    const int manifolds = dispatcher.getNumManifolds();
    btPersistentManifold *const *all = manifolds > 0 ? dispatcher.getInternalManifoldPointer() : nullptr;
    for (int i = 0; i < manifolds; ++i) {
        // Each hop of manifold -> object -> collider is fetched a few manifolds ahead of its use.
        if (i + 12 < manifolds) PrefetchManifold(all[i + 12]);
        if (i + 6 < manifolds) {
            PrefetchUserFields(all[i + 6]->getBody0());
            PrefetchUserFields(all[i + 6]->getBody1());
        }
        if (i + 3 < manifolds) {
            PrefetchCollider(all[i + 3]->getBody0());
            PrefetchCollider(all[i + 3]->getBody1());
        }
        const btPersistentManifold *m = all[i];
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint &point = m->getContactPoint(0);
        Collider *c0 = PhysicsWorld::ColliderAt(m->getBody0(), point.m_index0);
        Collider *c1 = PhysicsWorld::ColliderAt(m->getBody1(), point.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        Pair p;
        p.kind = c0->mIsTrigger || c1->mIsTrigger ? Kind::Trigger : Kind::Contact;
        p.point = (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
        p.normal = ToGlm(point.m_normalWorldOnB);
        p.separation = point.getDistance();
        for (int k = 1; k < m->getNumContacts(); ++k)
            p.separation = std::min(p.separation, static_cast<float>(m->getContactPoint(k).getDistance()));
        uint64_t o0 = c0->mObjectSerial, o1 = c1->mObjectSerial;
        uint64_t s0 = c0->mSerial, s1 = c1->mSerial;
        if (std::tie(o1, s1) < std::tie(o0, s0)) {
            std::swap(c0, c1);
            std::swap(o0, o1);
            std::swap(s0, s1);
            p.normal = -p.normal;
        }
        p.objectA = o0;
        p.objectB = o1;
        p.colliderA = s0;
        p.colliderB = s1;
        p.a = c0;
        p.b = c1;
        mScratch.push_back(p);
    }
    mScratch.insert(mScratch.end(), mTouches.begin(), mTouches.end());
    mTouches.clear();
    std::sort(mScratch.begin(), mScratch.end(), [](const Pair &x, const Pair &y) { return Less(x, y); });
    mScratch.erase(std::unique(mScratch.begin(), mScratch.end(), Same), mScratch.end());

    mEvents.clear();
    size_t i = 0, j = 0;
    while (i < mPairs.size() || j < mScratch.size()) {
        if (j == mScratch.size() || (i < mPairs.size() && Less(mPairs[i], mScratch[j]))) {
            mEvents.push_back(MakeEvent(Phase::Exit, mPairs[i++]));
        } else if (i == mPairs.size() || Less(mScratch[j], mPairs[i])) {
            mEvents.push_back(MakeEvent(Phase::Enter, mScratch[j++]));
        } else {
            mEvents.push_back(MakeEvent(Phase::Stay, mScratch[j]));
            ++i;
            ++j;
        }
    }
    mPairs.swap(mScratch);
}

void ContactTracker::AddTouch(Collider &a, Collider &b, const glm::vec3 &point, const glm::vec3 &normalOnA) {
    Pair p;
    p.kind = Kind::Contact;
    p.point = point;
    p.normal = normalOnA;
    p.separation = 0.0f;
    Collider *c0 = &a, *c1 = &b;
    if (std::tie(c1->mObjectSerial, c1->mSerial) < std::tie(c0->mObjectSerial, c0->mSerial)) {
        std::swap(c0, c1);
        p.normal = -p.normal;
    }
    p.objectA = c0->mObjectSerial;
    p.objectB = c1->mObjectSerial;
    p.colliderA = c0->mSerial;
    p.colliderB = c1->mSerial;
    p.a = c0;
    p.b = c1;
    mTouches.push_back(p);
}

void ContactTracker::Deliver() {
    mDelivering = true;
    for (mCursor = 0; mCursor < mEvents.size(); ++mCursor) {
        if (mCursor + 4 < mEvents.size()) {
            PrefetchReceivers(*mEvents[mCursor + 4].pair.a);
            PrefetchReceivers(*mEvents[mCursor + 4].pair.b);
        }
        const Event &e = mEvents[mCursor];
        // A collider that left during this pass gets no more Enter or Stay; its Exit is queued instead.
        if (e.phase != Phase::Exit && (!e.pair.a->InWorld() || !e.pair.b->InWorld())) continue;
        Send(e);
    }
    mEvents.clear();
    DrainQueued();
    mDelivering = false;
}

void ContactTracker::Send(const Event &e) {
    Collider &a = *e.pair.a;
    Collider &b = *e.pair.b;
    Contact onA{&a, &b, &b.Object(), b.mBody, e.pair.point, e.pair.normal, e.pair.separation};
    Contact onB{&b, &a, &a.Object(), a.mBody, e.pair.point, -e.pair.normal, e.pair.separation};
    SendToObject(a.Object(), e.phase, e.pair.kind, b, onA);
    if (e.rootA) SendToObject(*e.rootA, e.phase, e.pair.kind, b, onA);
    SendToObject(b.Object(), e.phase, e.pair.kind, a, onB);
    if (e.rootB) SendToObject(*e.rootB, e.phase, e.pair.kind, a, onB);
}

void ContactTracker::EndPairsOf(Collider &collider, bool silent) {
    auto involves = [&](const Pair &p) { return p.a == &collider || p.b == &collider; };
    if (!silent) {
        for (const Pair &p : mPairs) {
            if (!involves(p)) continue;
            // A pair whose Enter is still ahead in the running pass was never announced: it just ends.
            bool announced = true;
            auto it = std::lower_bound(mEvents.begin(), mEvents.end(), p,
                                       [](const Event &e, const Pair &key) { return Less(e.pair, key); });
            if (it != mEvents.end() && Same(it->pair, p) && it->phase == Phase::Enter &&
                static_cast<size_t>(it - mEvents.begin()) > mCursor) {
                announced = false;
            }
            if (announced) mQueued.push_back(MakeEvent(Phase::Exit, p));
        }
    }
    mPairs.erase(std::remove_if(mPairs.begin(), mPairs.end(), involves), mPairs.end());
    mTouches.erase(std::remove_if(mTouches.begin(), mTouches.end(), involves), mTouches.end());
}

void ContactTracker::FlushQueued() {
    if (mDelivering || mQueued.empty()) return;
    mDelivering = true;
    DrainQueued();
    mDelivering = false;
}

void ContactTracker::DrainQueued() {
    std::vector<Event> batch;
    for (int pass = 0; pass < cMaxQueuedPasses && !mQueued.empty(); ++pass) {
        batch.swap(mQueued);
        mQueued.clear();
        for (const Event &e : batch) Send(e);
        batch.clear();
    }
    mQueued.clear();
}

void ContactTracker::Clear() {
    mPairs.clear();
    mScratch.clear();
    mTouches.clear();
    mEvents.clear();
    mQueued.clear();
    mCursor = 0;
}

}  // namespace bw
