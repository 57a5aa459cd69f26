/*
 * Owns a scene's objects and drives their life: creation, lookup, frame callbacks, destruction and
 * a log of moved transforms. mObjects holds the memory, while the roots, indexes and caller lists
 * keep plain pointers that must be dropped before an object is freed. Activate creates and enables
 * components, RunStarts sends OnStart, and the dispatch functions then call those that are running
 * and started. Destroy marks and queues; FlushDestroyed frees later through FreeComponent and
 * FreeObjects, which also serve the immediate forms and Unload. NoteMoved appends to the log, and
 * each reader follows it with its own cursor through ReadMoved.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

namespace bw {

namespace {
std::atomic<uint64_t> gNextSceneSerial{1};
std::atomic<uint64_t> gNextMovedReader{1};
std::atomic<uint64_t> gNextMovedMark{1};
}  // namespace

Scene::Scene(Engine& engine, std::string name)
    : mEngine(&engine), mName(std::move(name)), mSerial(gNextSceneSerial.fetch_add(1)) {}

Scene::~Scene() {
    // Objects still here when a scene is freed get no callbacks: Unload() runs them first.
    mIndex.Clear();
    // These lists hold plain pointers, so they are emptied before mObjects frees what they point
    // to.
    mComponents.clear();
    mFrameCallers.clear();
    mLateFrameCallers.clear();
    mPhysicsStepCallers.clear();
    mRoots.clear();
    mObjects.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent, std::string tag) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name), std::move(tag));
    SceneObject& ref = *object;
    // Ownership rests here; the index, the roots and the parent's child list only point at the
    // object.
    mObjects.push_back(std::move(object));
    mIndex.AddNamed(ref);
    mIndex.AddTagged(ref);
    if (parent) {
        ref.mTransform.mParent = &parent->mTransform;
        parent->mTransform.mChildren.push_back(&ref.mTransform);
        // An object made under an inactive parent starts inactive in the hierarchy, whatever its
        // own flag says.
        ref.mActiveInHierarchy = ref.mActiveSelf && parent->mActiveInHierarchy;
    } else {
        mRoots.push_back(&ref.mTransform);
        ref.mActiveInHierarchy = ref.mActiveSelf;
    }
    return ref;
}

void Scene::ReserveObjects(size_t count) {
    // Doubling at least, as push_back would, so that many small hints in a row stay linear.
    const size_t want = mObjects.size() + count;
    // With 90 objects and capacity 100, a hint of 20 reserves max(110, 200) = 200.
    if (want > mObjects.capacity()) mObjects.reserve(std::max(want, 2 * mObjects.capacity()));
    mIndex.ReserveNamed(count);
}

void Scene::NoteShownChanged(SceneObject& object) {
    ++mStructureRevision;
    // The object itself always (it may have just been given a new parent), then up to the first part already marked:
    // a marked part's ancestors are all marked.
    Transform* t = &object.mTransform;
    t->mShownMark = mShownEpoch;
    for (t = t->mParent; t && t->mShownMark != mShownEpoch; t = t->mParent) t->mShownMark = mShownEpoch;
}

void Scene::AddRoot(SceneObject& object) { mRoots.push_back(&object.mTransform); }

void Scene::RemoveRoot(SceneObject& object) {
    mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &object.mTransform), mRoots.end());
}

// The callback mask decides which dispatch lists the component joins. FreeComponent reads the same
// mask to take it out again, so a bit cleared in between would leave a dead pointer in that list.
void Scene::RegisterComponent(Component& component) {
    mComponents.push_back(&component);
    if (component.mFrameCallbacks & Component::cOnFrame) mFrameCallers.push_back(&component);
    if (component.mFrameCallbacks & Component::cOnLateFrame) mLateFrameCallers.push_back(&component);
    if (component.mFrameCallbacks & Component::cOnPhysicsStep) mPhysicsStepCallers.push_back(&component);
}

void Scene::QueueStart(Component& component) {
    // The two flags keep a component from being queued twice, or again after it has started.
    if (component.mQueuedStart || component.mStarted) return;
    component.mQueuedStart = true;
    mPendingStart.emplace_back(&component);
}

// Visits parents before children and siblings in order; the reversed pushes put the first sibling
// on top of the stack. A destroyed object is skipped with its whole subtree, and a false from
// visit ends the entire walk, not just that branch.
void Scene::VisitObjects(const std::function<bool(SceneObject&)>& visit) const {
    // Iterative depth-first walk so deep hierarchies cannot overflow the stack.
    std::vector<Transform*> stack(mRoots.rbegin(), mRoots.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject& o = t->Object();
        if (o.mDestroyed) continue;
        if (!visit(o)) return;
        // Read after the visit, so children that the callback added or removed here are taken into
        // account.
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

namespace {

// The chain of transforms from a root down to `t`.
void ChainOf(const Transform& t, std::vector<const Transform*>& chain) {
    chain.clear();
    for (const Transform* p = &t; p; p = p->Parent()) chain.push_back(p);
    std::reverse(chain.begin(), chain.end());
}

}  // namespace

// Compares the two root-to-object chains at the point where they part. With R holding A then B,
// the chains R-A-X and R-B part at index 1, and A comes first among R's children, so X precedes B.
// An object does not precede itself, which std::sort needs from its comparison.
bool Scene::PrecedesInSceneOrder(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) return false;
    // Kept between calls so that sorting does not allocate two vectors for each comparison.
    thread_local std::vector<const Transform*> ca, cb;
    ChainOf(a.GetTransform(), ca);
    ChainOf(b.GetTransform(), cb);
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    if (i == ca.size()) return true;   // a is an ancestor of b
    if (i == cb.size()) return false;  // b is an ancestor of a
    // At index 0 the objects lie under different roots, so the root list decides instead of a
    // parent's children.
    const auto& siblings = i == 0 ? a.GetScene().RootTransforms() : ca[i - 1]->Children();
    for (const Transform* t : siblings) {
        if (t == ca[i]) return true;
        if (t == cb[i]) return false;
    }
    return false;
}

// The key is the sibling index at each level from the root down: the first child of the third root
// gives {2, 0}. Keys compared lexicographically follow scene order, since an ancestor's key is a
// prefix of its descendant's.
std::vector<uint32_t> Scene::SceneOrderKey(const SceneObject& o) const {
    std::vector<uint32_t> key;
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        const auto& siblings = t->Parent() ? t->Parent()->Children() : mRoots;
        key.push_back(static_cast<uint32_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    std::reverse(key.begin(), key.end());
    return key;
}

// Keeps the earliest match seen so far, so the result does not depend on the order in which the
// index visits objects sharing a name or tag.
void Scene::FirstInSceneOrder(SceneObject*& best, SceneObject& candidate, bool includeInactive) {
    if (candidate.mDestroyed || !(includeInactive || candidate.ActiveInHierarchy())) return;
    if (!best || PrecedesInSceneOrder(candidate, *best)) best = &candidate;
}

SceneObject* Scene::Find(std::string_view name, bool includeInactive) const {
    SceneObject* best = nullptr;
    mIndex.ForEachNamed(name, [&](SceneObject& o) { FirstInSceneOrder(best, o, includeInactive); });
    return best;
}

SceneObject* Scene::FindWithTag(std::string_view tag, bool includeInactive) const {
    SceneObject* best = nullptr;
    mIndex.ForEachTagged(tag, [&](SceneObject& o) { FirstInSceneOrder(best, o, includeInactive); });
    return best;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    mIndex.ForEachTagged(tag, [&](SceneObject& o) {
        // Destroyed objects stay in the index until FreeObjects removes them, so they are filtered
        // out here.
        if (!o.mDestroyed && (includeInactive || o.ActiveInHierarchy())) out.push_back(&o);
    });
    std::sort(out.begin(), out.end(),
              [](const SceneObject* a, const SceneObject* b) { return PrecedesInSceneOrder(*a, *b); });
    return out;
}

// Keeps at most one entry per transform in mMoved, with mMovedSlot as its position there.
// mMovedNewest is the furthest point a reader has reached: with it at 5, a transform in slot 7 is
// still ahead of all readers and stays put, while one in slot 3 is blanked and listed again at the
// end.
void Scene::NoteMoved(Transform& transform) {
    uint32_t& slot = transform.mMovedSlot;
    if (slot != Transform::cNotMoved) {
        // Still unread by every reader: it is listed once already.
        if (slot >= mMovedNewest) return;
        // Some reader has passed its entry: list it again at the end, and only there.
        mMoved[slot] = nullptr;
        slot = Transform::cNotMoved;
    }
    // With no readers nothing is recorded; a reader's first ReadMoved reports an incomplete result
    // anyway.
    if (mMovedReaders.empty()) return;
    slot = static_cast<uint32_t>(mMoved.size());
    mMoved.push_back(&transform);
    // A reader that stopped reading must not make the log grow without end. Readers that keep up hold at most a
    // few entries per object (one per read of the others), far below this.
    if (mMoved.size() > 8 * mObjects.size() + 4096) DetachLaggingReader();
}

// Cuts off the attached reader furthest behind so that its unread entries no longer hold the log
// back. Its next ReadMoved then reports complete as false. With 100 objects this happens once the
// log passes 4896 entries.
void Scene::DetachLaggingReader() {
    MovedReader* slowest = nullptr;
    for (MovedReader& r : mMovedReaders) {
        if (r.attached && (!slowest || r.cursor < slowest->cursor)) slowest = &r;
    }
    if (slowest) slowest->attached = false;
    CompactMoved();
}

// Drops the entries that all attached readers have passed and shifts slots and cursors down to
// match. In a log of 10 with the slowest cursor at 4 nothing happens; at 5 the first five go, slot
// 5 becomes 0 and a cursor at 7 becomes 2. With no reader attached the whole log goes.
void Scene::CompactMoved() {
    size_t oldest = mMoved.size();
    for (const MovedReader& r : mMovedReaders) {
        if (r.attached) oldest = std::min(oldest, r.cursor);
    }
    // Only when the read part is at least half the log, so each entry is moved a bounded number of times.
    if (oldest == 0 || oldest * 2 < mMoved.size()) return;
    for (size_t i = 0; i < oldest; ++i) {
        if (Transform* t = mMoved[i]) t->mMovedSlot = Transform::cNotMoved;
    }
    mMoved.erase(mMoved.begin(), mMoved.begin() + static_cast<std::ptrdiff_t>(oldest));
    for (size_t i = 0; i < mMoved.size(); ++i) {
        if (Transform* t = mMoved[i]) t->mMovedSlot = static_cast<uint32_t>(i);
    }
    for (MovedReader& r : mMovedReaders) r.cursor = r.attached ? r.cursor - oldest : 0;
    mMovedNewest -= std::min(mMovedNewest, oldest);
}

// Fills out with the topmost transforms moved since this reader's last call. When complete comes
// back false, on a first read or after being detached, out is empty and says nothing about what
// moved, so the caller has to treat the whole scene as changed.
void Scene::ReadMoved(uint64_t reader, std::vector<Transform*>& out, bool& complete) {
    out.clear();
    MovedReader* r = nullptr;
    for (MovedReader& candidate : mMovedReaders) {
        if (candidate.key == reader) r = &candidate;
    }
    if (!r) {
        r = &mMovedReaders.emplace_back();
        r->key = reader;
        r->attached = false;
    }
    complete = r->attached;
    if (r->attached) {
        // A fresh number for each read means marks left by earlier reads never match, so they need
        // no clearing.
        const uint64_t mark = gNextMovedMark.fetch_add(1);
        for (size_t i = r->cursor; i < mMoved.size(); ++i) {
            // Entries are null where a transform was listed again further on or has been freed.
            if (Transform* t = mMoved[i]) {
                t->mMovedMark = mark;
                out.push_back(t);
            }
        }
        // A transform below another listed one is covered by it (readers take whole subtrees): leave it out, so an
        // animated figure whose every bone moved is walked once, not once per bone.
        size_t kept = 0;
        for (Transform* t : out) {
            bool covered = false;
            // The marks of the whole batch are set before this test, so list order does not
            // matter: with hips, spine and hand all listed, the spine and hand meet the hips' mark
            // on the way up and only the hips are kept.
            for (const Transform* p = t->mParent; p && !covered; p = p->mParent) covered = p->mMovedMark == mark;
            if (!covered) out[kept++] = t;
        }
        out.resize(kept);
    }
    r->attached = true;
    r->cursor = mMoved.size();
    // This reader now stands at the end of the log, so the next move of a transform already listed
    // has to add a new entry.
    mMovedNewest = mMoved.size();
    CompactMoved();
}

uint64_t Scene::NewMovedReaderKey() { return gNextMovedReader.fetch_add(1); }

void Scene::CloseMovedReader(uint64_t reader) {
    mMovedReaders.erase(std::remove_if(mMovedReaders.begin(), mMovedReaders.end(),
                                       [&](const MovedReader& r) { return r.key == reader; }),
                        mMovedReaders.end());
    // The slots are reset along with the log; a stale one would make a later NoteMoved index an
    // entry that no longer exists.
    if (mMovedReaders.empty()) {
        for (Transform* t : mMoved) {
            if (t) t->mMovedSlot = Transform::cNotMoved;
        }
        mMoved.clear();
        mMovedNewest = 0;
        return;
    }
    CompactMoved();
}

void Scene::Activate() {
    mLive = true;
    // Every creation step first, then the enable callbacks, so all Instance statics exist before any OnEnable.
    const size_t count = mComponents.size();
    // Components added by OnCreate lie past count and are not reached here. The second test keeps
    // the index in range if a callback shrinks the list.
    for (size_t i = 0; i < count && i < mComponents.size(); ++i) {
        Component* c = mComponents[i];
        if (!c->mCreated && !c->mDestroyed && c->mObject->ActiveInHierarchy()) {
            // Set before the call, so activation triggered from inside OnCreate cannot create the
            // component a second time.
            c->mCreated = true;
            c->OnCreate();
        }
    }
    for (size_t i = 0; i < count && i < mComponents.size(); ++i) {
        mComponents[i]->Refresh();
    }
}

// Switches on an object with the same order as Activate: OnCreate for all the components that
// changed, then Refresh. In a scene that is not live yet the creation step is left to Activate.
void Scene::ActivateAsLoaded(SceneObject& object) {
    if (object.mActiveSelf) return;
    object.mActiveSelf = true;
    std::vector<Component*> changed;
    object.UpdateActiveInHierarchy(changed);
    if (mLive) {
        for (Component* c : changed) {
            if (!c->mCreated && !c->mDestroyed && c->mObject->ActiveInHierarchy()) {
                c->mCreated = true;
                c->OnCreate();
            }
        }
    }
    for (Component* c : changed) c->Refresh();
}

void Scene::RunStarts() {
    // The size is read again on each pass, so a component queued by another's OnStart is started
    // in this same run.
    for (size_t i = 0; i < mPendingStart.size(); ++i) {
        Component* c = mPendingStart[i].Get();
        if (!c) continue;
        // Cleared even when the component is not running, so that QueueStart can accept it again
        // later.
        c->mQueuedStart = false;
        if (c->mRunning && !c->mStarted && !c->mDestroyed) {
            c->mStarted = true;
            c->OnStart();
        }
    }
    mPendingStart.clear();
}

// Components added by a callback are called from the next dispatch on.
void Scene::DispatchFrame() {
    const size_t count = mFrameCallers.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = mFrameCallers[i];
        // An enabled component gets no frame call until RunStarts has set mStarted, so OnStart
        // comes before its first OnFrame.
        if (c->mRunning && c->mStarted) c->OnFrame();
    }
}

void Scene::DispatchLateFrame() {
    const size_t count = mLateFrameCallers.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = mLateFrameCallers[i];
        if (c->mRunning && c->mStarted) c->OnLateFrame();
    }
}

void Scene::DispatchPhysicsStep() {
    const size_t count = mPhysicsStepCallers.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = mPhysicsStepCallers[i];
        if (c->mRunning && c->mStarted) c->OnPhysicsStep();
    }
}

// Flags the whole subtree at once, so lookups and walks pass over it while its memory waits to be
// freed.
void Scene::MarkDestroyed(SceneObject& object) {
    if (object.mDestroyed) return;
    object.mDestroyed = true;
    for (auto& c : object.mComponents) c->mDestroyed = true;
    for (Transform* child : object.mTransform.Children()) MarkDestroyed(child->Object());
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
    if (object.mDestroyed) return;
    if (delaySeconds > 0) {
        // Scheduled by handle, since the object may be freed before the time comes. The last
        // argument tells an object (false) from a component (true).
        mEngine->GetScheduler().ScheduleDestroy(mEngine->GetTime().GameTime() + delaySeconds, object.GetHandle(),
                                                false);
        return;
    }
    // Runs before marking, so a child that a callback moves elsewhere is no longer below this
    // object and is not marked with it.
    NotifyDestroying(object);
    if (object.mDestroyed) return;  // a callback destroyed it already
    MarkDestroyed(object);
    mDestroyedObjects.emplace_back(&object);
}

void Scene::NotifyDestroying(SceneObject& object) {
    // Gathered first: a callback may move objects out from under this one (that is what it is for).
    std::vector<Ref<Component>> components;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Components that never had OnCreate get no OnDestroying either.
        for (auto& c : o->mComponents)
            if (c->mCreated && !c->mDestroyed) components.emplace_back(*c);
        for (Transform* child : o->mTransform.Children()) stack.push_back(&child->Object());
    }
    // Checked again at each call, because an earlier callback may have destroyed or freed this
    // component.
    for (const Ref<Component>& ref : components)
        if (Component* c = ref.Get(); c && !c->mDestroyed) c->OnDestroying();
}

void Scene::Destroy(Component& component, float delaySeconds) {
    if (component.mDestroyed) return;
    if (delaySeconds > 0) {
        mEngine->GetScheduler().ScheduleDestroy(mEngine->GetTime().GameTime() + delaySeconds, component.GetHandle(),
                                                true);
        return;
    }
    // A component destroyed on its own gets no OnDestroying; it is only marked and queued for
    // FlushDestroyed.
    component.mDestroyed = true;
    mDestroyedComponents.emplace_back(&component);
}

void Scene::DestroyImmediate(SceneObject& object) {
    NotifyDestroying(object);
    MarkDestroyed(object);
    // If the object was already queued by Destroy, that reference resolves to null afterwards and
    // FlushDestroyed passes over it.
    FreeObjects({&object});
}

void Scene::DestroyImmediate(Component& component) {
    component.mDestroyed = true;
    FreeComponent(component);
}

// Sends the closing callbacks, then removes each plain pointer to the component before the last
// erase deletes it. The reference must not be used after that erase.
void Scene::FreeComponent(Component& component) {
    if (component.mRunning) {
        component.SetRunning(false);
        component.OnDisable();
    }
    if (component.mCreated) component.OnDestroy();
    mEngine->ForgetComponent(component);
    auto drop = [&](std::vector<Component*>& list) {
        list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    };
    drop(mComponents);
    if (component.mFrameCallbacks & Component::cOnFrame) drop(mFrameCallers);
    if (component.mFrameCallbacks & Component::cOnLateFrame) drop(mLateFrameCallers);
    if (component.mFrameCallbacks & Component::cOnPhysicsStep) drop(mPhysicsStepCallers);
    auto& list = component.mObject->mComponents;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; }),
               list.end());
}

void Scene::FreeObjects(std::vector<SceneObject*> objects, bool everything) {
    // Gather every object below the roots given, depth-first, parents before children.
    std::vector<SceneObject*> all;
    for (SceneObject* root : objects) {
        std::vector<SceneObject*> stack{root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            all.push_back(o);
            const auto& children = o->mTransform.Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->Object());
        }
    }
    // The whole set goes through OnDisable before the first OnDestroy, and no memory is released
    // until both passes are done, so callbacks can still reach other objects in the set.
    for (SceneObject* o : all) {
        for (auto& c : o->mComponents) {
            if (c->mRunning) {
                c->SetRunning(false);
                c->OnDisable();
            }
        }
    }
    for (SceneObject* o : all) {
        for (auto& c : o->mComponents) {
            if (c->mCreated) c->OnDestroy();
            mEngine->ForgetComponent(*c);
        }
        mDrawn.Forget(o->mTransform);
    }
    // The sizes differ when a callback created an object: with 10 gathered and 11 now in mObjects,
    // the filtering path below runs and the new one survives.
    if (everything && all.size() == mObjects.size()) {
        // The whole scene goes and its callbacks made nothing new: the lists and indexes simply empty.
        for (auto* list : {&mComponents, &mFrameCallers, &mLateFrameCallers, &mPhysicsStepCallers}) list->clear();
        mRoots.clear();
        mIndex.Clear();
        mMoved.clear();
        // Readers stay attached and start over at the beginning of the emptied log.
        for (MovedReader& r : mMovedReaders) r.cursor = 0;
        mMovedNewest = 0;
        NoteStructureChanged();
        mObjects.clear();
        return;
    }
    std::unordered_set<const SceneObject*> doomed(all.begin(), all.end());
    std::unordered_set<const Component*> doomedComponents;
    for (SceneObject* o : all) {
        for (auto& c : o->mComponents) doomedComponents.insert(c.get());
    }
    for (auto* list : {&mComponents, &mFrameCallers, &mLateFrameCallers, &mPhysicsStepCallers}) {
        list->erase(
            std::remove_if(list->begin(), list->end(), [&](Component* c) { return doomedComponents.count(c) != 0; }),
            list->end());
    }
    // Each list that loses members is filtered once, so freeing many siblings (or a whole scene's roots) stays
    // linear rather than erasing them one by one.
    auto gone = [&](const Transform* t) { return doomed.count(&t->Object()) != 0; };
    bool rootsGo = false;
    std::unordered_set<Transform*> parents;
    for (SceneObject* root : objects) {
        Transform& t = root->mTransform;
        // Only the given roots can have a surviving parent, as everything below them goes too. A
        // parent that is itself doomed needs no edit to its child list.
        if (!t.mParent) {
            rootsGo = true;
        } else if (doomed.count(&t.mParent->Object()) == 0) {
            parents.insert(t.mParent);
        }
    }
    for (Transform* parent : parents) {
        auto& children = parent->mChildren;
        children.erase(std::remove_if(children.begin(), children.end(), gone), children.end());
    }
    if (rootsGo) mRoots.erase(std::remove_if(mRoots.begin(), mRoots.end(), gone), mRoots.end());
    // What the freed objects showed goes with them: their parents' subtrees changed.
    for (Transform* parent : parents) NoteShownChanged(parent->Object());
    for (SceneObject* o : all) {
        // Index and log entries are cleared while the objects still exist, since both steps read
        // from them.
        mIndex.RemoveNamed(*o);
        mIndex.RemoveTagged(*o);
        Transform& t = o->mTransform;
        // Blanked rather than erased, so the other slots and the readers' cursors keep their
        // positions.
        if (t.mMovedSlot != Transform::cNotMoved) mMoved[t.mMovedSlot] = nullptr;
    }
    // Counts the change even when only roots went and no parent was noted above.
    ++mStructureRevision;
    // Last of all, because this is where the objects and their components are really deleted.
    mObjects.erase(std::remove_if(mObjects.begin(), mObjects.end(),
                                  [&](const std::unique_ptr<SceneObject>& o) { return doomed.count(o.get()) != 0; }),
                   mObjects.end());
}

bool Scene::FlushDestroyed() {
    bool freed = false;
    // Destroy callbacks may destroy more; keep going until nothing is left.
    while (!mDestroyedObjects.empty() || !mDestroyedComponents.empty()) {
        // Taken into a local list, so that whatever callbacks destroy meanwhile collects in the
        // member for the next round.
        auto components = std::move(mDestroyedComponents);
        mDestroyedComponents.clear();
        for (auto& ref : components) {
            // A component whose object is also marked is left to FreeObjects, which runs its
            // callbacks together with the rest of that object.
            if (Component* c = ref.Get(); c && !c->mObject->mDestroyed) {
                FreeComponent(*c);
                freed = true;
            }
        }
        auto objects = std::move(mDestroyedObjects);
        mDestroyedObjects.clear();
        // Holds this round's objects for the ancestor test. If a body and its arm were both
        // destroyed, only the body becomes a root; passing both would gather the arm twice and run
        // its callbacks twice.
        std::unordered_set<const SceneObject*> going;
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get()) going.insert(o);
        }
        std::vector<SceneObject*> roots;
        for (auto& ref : objects) {
            SceneObject* o = ref.Get();
            if (!o) continue;
            // Skip objects whose ancestor is also going: freeing the ancestor takes them along.
            bool ancestorGoing = false;
            for (SceneObject* p = o->Parent(); p && !ancestorGoing; p = p->Parent())
                ancestorGoing = going.count(p) != 0;
            if (!ancestorGoing) roots.push_back(o);
        }
        if (!roots.empty()) {
            FreeObjects(roots);
            freed = true;
        }
    }
    return freed;
}

// Marks and frees everything from the roots down. OnDisable and OnDestroy are sent, but not
// OnDestroying.
void Scene::Unload() {
    std::vector<SceneObject*> roots;
    for (Transform* t : mRoots) {
        MarkDestroyed(t->Object());
        roots.push_back(&t->Object());
    }
    FreeObjects(roots, true);
    // What callbacks queued during the unload is discarded rather than carried into a later flush
    // or RunStarts.
    mDestroyedObjects.clear();
    mDestroyedComponents.clear();
    mPendingStart.clear();
    mLive = false;
}

}  // namespace bw
