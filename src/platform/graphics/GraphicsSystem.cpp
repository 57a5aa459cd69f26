#include "platform/graphics/GraphicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ContactShadow.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshPrimitives.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/Screen.h"

#include <algorithm>
#include <atomic>

namespace bw {

namespace {

LightShadows EffectiveShadows(LightShadows wanted) {
    switch (QualitySettings::Shadows()) {
        case ShadowQuality::Disable: return LightShadows::None;
        case ShadowQuality::HardOnly: return wanted == LightShadows::None ? LightShadows::None : LightShadows::Hard;
        case ShadowQuality::All: break;
    }
    return wanted;
}

template <class T> void AddVisible(std::vector<uint32_t>& out, const std::vector<T>& items, uint32_t mask) {
    out.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        if (LayerMask::Contains(mask, items[i].layer)) out.push_back(static_cast<uint32_t>(i));
    }
}
}  // namespace

void RenderSnapshot::Clear() {
    cameras.clear();
    meshes.clear();
    lights.clear();
    lines.clear();
    texts.clear();
    particles.clear();
    contactShadows.clear();
}

GraphicsSystem::GraphicsSystem() : mFrameSource(std::make_unique<NullFrameSource>()), mId(Scene::NewMovedReaderKey()) {}

void GraphicsSystem::SceneLoading(Scene& scene) {
    if (Status s = RenderSettings::ReadFrom(scene.Settings(), scene.Name()); !s) {
        Log::Error(s.Error() + "; the rest of the render settings keep their defaults");
    }
}

void GraphicsSystem::EndFrame(Engine& engine) { Gather(engine.CurrentScene(), engine.GetTime().FrameCount()); }

void GraphicsSystem::Gather(Scene& scene, uint64_t frame) {
    RenderSnapshot& s = mSnapshot;
    s.frame = frame;
    s.screenWidth = Screen::Width();
    s.screenHeight = Screen::Height();
    bool complete = false;
    scene.ReadMoved(mId, mMoved, complete);
    const bool everything = !complete || scene.Serial() != mBuiltSerial;
    const bool changed = everything || scene.StructureRevision() != mBuiltRevision;
    mMeshesRemade = false;
    mEdits.clear();
    if (changed) {
        // Only the changed subtrees, when the scene's marks since the last walk are all there.
        Rebuild(scene, !everything && mBuiltEpoch != 0 && scene.ShownEpoch() == mBuiltEpoch);
    }
    // Draws carried over keep their matrices: those under what moved get new ones (after a walk of everything,
    // they are already new).
    if (!everything) UpdateMoved(mMoved);
    ApplyDrawnPoses(scene.Drawn());
    GatherFewKinds(scene.Drawn());
    for (const Contributor& contributor : mContributors) contributor(scene, s);

    s.fog = FogState{RenderSettings::Fog(),        RenderSettings::FogColor(), RenderSettings::GetFogMode(),
                     RenderSettings::FogDensity(), RenderSettings::FogStart(), RenderSettings::FogEnd()};
    s.ambientLight = RenderSettings::AmbientLight();
    s.ambientSky = RenderSettings::AmbientSky();
    s.ambientGround = RenderSettings::AmbientGround();
    BuildCameraLists();
}

uint32_t GraphicsSystem::NewSlot() {
    if (!mFreeSlots.empty()) {
        const uint32_t slot = mFreeSlots.back();
        mFreeSlots.pop_back();
        return slot;
    }
    const auto slot = static_cast<uint32_t>(mSlotIndex.size());
    mSlotIndex.push_back(0);
    mSlotGeneration.push_back(0);
    mSlotWalk.push_back(0);
    return slot;
}

bool GraphicsSystem::RangeValid(const Transform& t) const {
    const Transform::DrawRange& r = t.mDrawRange;
    if (r.owner != mId) return false;
    if (r.empty) return true;
    // A slot let go since (the subtree's draws went, with an object deactivated above it) makes it unknown.
    return r.firstSlot < mSlotGeneration.size() && r.lastSlot < mSlotGeneration.size() &&
           mSlotGeneration[r.firstSlot] == r.firstGeneration && mSlotGeneration[r.lastSlot] == r.lastGeneration;
}

void GraphicsSystem::Rebuild(Scene& scene, bool partial) {
    const uint64_t revision = scene.StructureRevision();
    const uint64_t epoch = scene.ShownEpoch();
    ++mWalks;
    // The walk lists the draws it makes in mNewDraws and notes which runs of the list it keeps; the list is then
    // mended where it changed, so a change costs what its subtrees hold, not what the scene holds.
    mNewDraws.clear();
    mNewSlots.clear();
    mPieces.clear();
    mEdits.clear();
    mCameras.clear();
    mLights.clear();
    mLines.clear();
    mTexts.clear();
    mContactShadows.clear();
    mFewCount = 0;
    mWalkVisits = 0;
    mReparented.clear();
    uint32_t listed = 0;  // how long the list being made is so far
    bool sealed = true;   // the next new draw starts a piece of its own

    // One depth-first walk in scene order. Inactive or destroyed objects hide their whole subtree. Each transform
    // notes which run of the list its subtree's draws are. On a partial walk, a subtree the scene did not mark
    // since the last walk keeps its run of the list as it was, unless it holds one of the few kinds (those lists
    // are made afresh, and few subtrees hold them).
    const Mesh* const cBox = MeshPrimitives::Shared(PrimitiveType::Box).get();
    const auto visit = [&](SceneObject& object) {
        const int layer = object.Layer();
        for (const auto& owned : object.Components()) {
            if (!owned->IsActiveAndEnabled() || !owned->IsShown()) continue;
            const GraphicsKind kind = KindOf(*owned);
            if (kind == GraphicsKind::Other) continue;
            auto* component = static_cast<GraphicsComponent*>(owned.get());
            if (kind != GraphicsKind::MeshRenderer) ++mFewCount;
            switch (kind) {
                case GraphicsKind::MeshRenderer: {
                    auto* renderer = static_cast<MeshRenderer*>(component);
                    const MeshFilter* filter = object.GetComponent<MeshFilter>();
                    const Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
                    if (!mesh) break;
                    // A renderer in the list keeps its slot (nothing else names it in a way this walk does not
                    // rewrite); a new one takes a free slot.
                    uint32_t slot = renderer->mSnapshotSlot;
                    const bool inList = renderer->mSnapshotOwner == mId && slot < mSlotGeneration.size() &&
                                        mSlotGeneration[slot] == renderer->mSnapshotGeneration &&
                                        mSlotWalk[slot] != mWalks;
                    if (!inList) slot = NewSlot();
                    mSlotWalk[slot] = mWalks;
                    renderer->mSnapshotOwner = mId;
                    renderer->mSnapshotSlot = slot;
                    renderer->mSnapshotGeneration = mSlotGeneration[slot];
                    if (sealed || mPieces.empty() || mPieces.back().kept) {
                        const auto at = static_cast<uint32_t>(mNewDraws.size());
                        mPieces.push_back({false, at, at});
                        sealed = false;
                    }
                    ++mPieces.back().end;
                    ++listed;
                    mNewSlots.push_back(slot);
                    MeshDraw& d = mNewDraws.emplace_back();
                    d.object = &object;
                    d.mesh = mesh;
                    d.materials = &renderer->SharedMaterials();
                    d.world = object.GetTransform().LocalToWorld();
                    d.layer = layer;
                    d.castShadows = renderer->CastShadows;
                    d.receiveShadows = renderer->ReceiveShadows;
                    d.bevel = mesh == cBox ? filter->Bevel : 0.0f;
                    d.lightmapIndex = renderer->LightmapIndex;
                    d.lightmapScaleOffset = renderer->LightmapScaleOffset;
                    break;
                }
                case GraphicsKind::Camera: mCameras.push_back(static_cast<Camera*>(component)); break;
                case GraphicsKind::Light: mLights.push_back(static_cast<DirectionalLight*>(component)); break;
                case GraphicsKind::Line: mLines.push_back(static_cast<LineRenderer*>(component)); break;
                case GraphicsKind::Text: mTexts.push_back(static_cast<TextMesh*>(component)); break;
                case GraphicsKind::ContactShadow:
                    mContactShadows.push_back(static_cast<ContactShadow*>(component));
                    break;
                case GraphicsKind::Other: break;
            }
        }
    };
    // The run of the list of a subtree nothing changed in, found by its first and last slots; false when it is not
    // there as one run any more (then the subtree is walked).
    const auto keep = [&](const Transform& t) {
        if (!partial || Scene::ShownChangedIn(t, mBuiltEpoch) || !RangeValid(t) || t.mDrawRange.few) return false;
        const Transform::DrawRange& r = t.mDrawRange;
        if (r.empty) return true;
        const uint32_t first = mSlotIndex[r.firstSlot];
        const uint32_t last = mSlotIndex[r.lastSlot];
        if (first > last || last >= mDrawSlots.size() || mDrawSlots[first] != r.firstSlot ||
            mDrawSlots[last] != r.lastSlot) {
            return false;
        }
        mPieces.push_back({true, first, last + 1});
        listed += last + 1 - first;
        return true;
    };
    const auto pieceSlot = [&](const Piece& piece, bool front) {
        const uint32_t at = front ? piece.begin : piece.end - 1;
        return piece.kept ? mDrawSlots[at] : mNewSlots[at];
    };
    // A transform whose subtree's draws are all listed, from `entry.first` on (in the pieces from
    // `entry.pieces` on), notes its run.
    const auto closeRange = [&](const WalkEntry& entry) {
        Transform::DrawRange& range = entry.transform->mDrawRange;
        range.empty = listed == entry.first;
        if (!range.empty) {
            range.firstSlot = pieceSlot(mPieces[entry.pieces], true);
            range.firstGeneration = mSlotGeneration[range.firstSlot];
            range.lastSlot = pieceSlot(mPieces.back(), false);
            range.lastGeneration = mSlotGeneration[range.lastSlot];
        }
        range.few = mFewCount > entry.few;
    };
    mWalk.clear();
    const auto& roots = scene.RootTransforms();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) mWalk.push_back({*it, false, 0, 0, 0});
    while (!mWalk.empty()) {
        const WalkEntry entry = mWalk.back();
        mWalk.pop_back();
        const Transform* t = entry.transform;
        Transform::DrawRange& range = t->mDrawRange;
        if (entry.listed) {
            closeRange(entry);
            continue;
        }
        if (keep(*t)) continue;
        ++mWalkVisits;
        SceneObject& object = t->Object();
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) {
            range = {mId, 0, 0, 0, 0, true, false};
            continue;
        }
        range.owner = mId;
        // A new parent moves the whole subtree without a local change: its kept draws need new matrices.
        if (partial && t->mParentMark == mBuiltEpoch) mReparented.push_back(const_cast<Transform*>(t));
        const auto& children = t->Children();
        sealed = true;
        const WalkEntry close{t, true, listed, mFewCount, static_cast<uint32_t>(mPieces.size())};
        visit(object);
        if (children.empty()) {
            closeRange(close);  // a leaf's run is all there
            continue;
        }
        mWalk.push_back(close);
        for (auto it = children.rbegin(); it != children.rend(); ++it) mWalk.push_back({*it, false, 0, 0, 0});
    }
    Mend();
    UpdateMoved(mReparented);
    mBuiltSerial = scene.Serial();
    // Marks made from here on belong to the next walk. What the walk itself changed (a mesh resolved as it was
    // read) is in it; a change it cannot pin down makes the next walk look at everything.
    if (scene.ShownEpoch() == epoch) {
        mBuiltRevision = scene.StructureRevision();
        mBuiltEpoch = scene.AdvanceShownEpoch();
    } else {
        mBuiltRevision = revision;
        mBuiltEpoch = 0;
    }
}

void GraphicsSystem::LetGo(uint32_t slot) {
    // A draw not listed again is gone: its slot is let go, which also makes stale every range naming it.
    if (mSlotWalk[slot] == mWalks) return;
    ++mSlotGeneration[slot];
    mFreeSlots.push_back(slot);
}

void GraphicsSystem::Mend() {
    RenderSnapshot& s = mSnapshot;
    const auto oldSize = static_cast<uint32_t>(s.meshes.size());
    // The kept runs in the order of the list: when they are still in the order they were (a parent change can
    // move one), the list is mended in place between them; otherwise it is made again from its pieces.
    bool inOrder = true;
    bool anyKept = false;
    uint32_t cursor = 0;
    for (const Piece& piece : mPieces) {
        if (!piece.kept) continue;
        anyKept = true;
        if (piece.begin < cursor) inOrder = false;
        cursor = piece.end;
    }
    if (!anyKept || !inOrder) {
        mMeshesRemade = true;
        // The kept draws are the ones listed again.
        for (const Piece& piece : mPieces) {
            if (!piece.kept) continue;
            for (uint32_t i = piece.begin; i < piece.end; ++i) mSlotWalk[mDrawSlots[i]] = mWalks;
        }
        if (anyKept) {
            mOldDraws.clear();
            mOldSlots.clear();
            for (const Piece& piece : mPieces) {
                const auto& draws = piece.kept ? s.meshes : mNewDraws;
                const auto& slots = piece.kept ? mDrawSlots : mNewSlots;
                mOldDraws.insert(mOldDraws.end(), draws.begin() + piece.begin, draws.begin() + piece.end);
                mOldSlots.insert(mOldSlots.end(), slots.begin() + piece.begin, slots.begin() + piece.end);
            }
            std::swap(mOldDraws, mNewDraws);
            std::swap(mOldSlots, mNewSlots);
        }
        for (const uint32_t slot : mDrawSlots) LetGo(slot);
        std::swap(s.meshes, mNewDraws);
        std::swap(mDrawSlots, mNewSlots);
        for (size_t i = 0; i < mDrawSlots.size(); ++i) mSlotIndex[mDrawSlots[i]] = static_cast<uint32_t>(i);
        return;
    }
    // Between kept runs (and before the first, after the last) the old draws give way to the new ones made there.
    cursor = 0;
    uint32_t newFrom = 0;
    uint32_t newTo = 0;
    int64_t shift = 0;
    const auto gap = [&](uint32_t oldEnd) {
        if (oldEnd == cursor && newTo == newFrom) return;
        mEdits.push_back({static_cast<uint32_t>(cursor + shift), cursor, oldEnd - cursor, newTo - newFrom, newFrom});
        shift += static_cast<int64_t>(newTo - newFrom) - static_cast<int64_t>(oldEnd - cursor);
    };
    for (const Piece& piece : mPieces) {
        if (!piece.kept) {
            if (newTo == newFrom) newFrom = piece.begin;
            newTo = piece.end;
            continue;
        }
        gap(piece.begin);
        cursor = piece.end;
        newFrom = newTo = 0;
    }
    gap(oldSize);
    uint32_t renumberFrom = static_cast<uint32_t>(s.meshes.size() + 1);
    for (const Edit& e : mEdits) {
        for (uint32_t i = e.at; i < e.at + e.removed; ++i) LetGo(mDrawSlots[i]);
        const auto at = static_cast<std::ptrdiff_t>(e.at);
        const auto common = static_cast<std::ptrdiff_t>(std::min(e.removed, e.added));
        const auto from = static_cast<std::ptrdiff_t>(e.from);
        std::copy_n(mNewDraws.begin() + from, common, s.meshes.begin() + at);
        std::copy_n(mNewSlots.begin() + from, common, mDrawSlots.begin() + at);
        if (e.added > e.removed) {
            s.meshes.insert(s.meshes.begin() + at + common, mNewDraws.begin() + from + common,
                            mNewDraws.begin() + from + e.added);
            mDrawSlots.insert(mDrawSlots.begin() + at + common, mNewSlots.begin() + from + common,
                              mNewSlots.begin() + from + e.added);
        } else if (e.removed > e.added) {
            s.meshes.erase(s.meshes.begin() + at + common, s.meshes.begin() + at + e.removed);
            mDrawSlots.erase(mDrawSlots.begin() + at + common, mDrawSlots.begin() + at + e.removed);
        }
        if (e.added != e.removed) renumberFrom = std::min(renumberFrom, e.at);
        for (uint32_t i = e.at; i < e.at + e.added; ++i) mSlotIndex[mDrawSlots[i]] = i;
    }
    for (size_t i = renumberFrom; i < mDrawSlots.size(); ++i) mSlotIndex[mDrawSlots[i]] = static_cast<uint32_t>(i);
}

void GraphicsSystem::UpdateMoved(const std::vector<Transform*>& moved) {
    // Each moved transform's subtree gets new matrices. Its draws are one run of the list (the structure is the
    // same, or the scene would have been walked again first).
    for (const Transform* root : moved) {
        if (!root || root->Object().IsDestroyed()) continue;
        if (RangeValid(*root)) {
            const Transform::DrawRange& range = root->mDrawRange;
            if (range.empty) continue;
            for (uint32_t i = mSlotIndex[range.firstSlot]; i <= mSlotIndex[range.lastSlot]; ++i) {
                MeshDraw& d = mSnapshot.meshes[i];
                d.world = d.object->GetTransform().WorldMatrix();
            }
            continue;
        }
        // Not reached by the walks (under an inactive object then), or another snapshot of the same scene walked
        // it since: look for this snapshot's renderers in the subtree.
        mSubtree.assign(1, root);
        while (!mSubtree.empty()) {
            const Transform* t = mSubtree.back();
            mSubtree.pop_back();
            for (const auto& owned : t->Object().Components()) {
                if (!owned->IsShown() || KindOf(*owned) != GraphicsKind::MeshRenderer) continue;
                const auto* renderer = static_cast<const GraphicsComponent*>(owned.get());
                const uint32_t slot = renderer->mSnapshotSlot;
                if (renderer->mSnapshotOwner == mId && slot < mSlotGeneration.size() &&
                    mSlotGeneration[slot] == renderer->mSnapshotGeneration) {
                    mSnapshot.meshes[mSlotIndex[slot]].world = t->LocalToWorld();
                }
            }
            mSubtree.insert(mSubtree.end(), t->Children().begin(), t->Children().end());
        }
    }
}

void GraphicsSystem::ApplyDrawnPoses(const DrawnPoses& drawn) {
    // Last frame's drawn matrices go first: their entries may be gone, and kept draws are not looked at again.
    for (const auto& [slot, generation] : mDrawnSlots) {
        if (mSlotGeneration[slot] != generation) continue;
        MeshDraw& d = mSnapshot.meshes[mSlotIndex[slot]];
        d.world = d.object->GetTransform().LocalToWorld();
    }
    mDrawnSlots.clear();
    for (const DrawnPoses::Entry& entry : drawn.Entries()) {
        if (!entry.transform || !RangeValid(*entry.transform)) continue;
        const Transform::DrawRange& range = entry.transform->mDrawRange;
        if (range.empty) continue;
        for (uint32_t i = mSlotIndex[range.firstSlot]; i <= mSlotIndex[range.lastSlot]; ++i) {
            MeshDraw& d = mSnapshot.meshes[i];
            // The nearest entry above each draw places it (a body riding on another has its own).
            d.world = drawn.LocalToWorld(d.object->GetTransform());
            mDrawnSlots.emplace_back(mDrawSlots[i], mSlotGeneration[mDrawSlots[i]]);
        }
    }
}

void GraphicsSystem::GatherFewKinds(const DrawnPoses& drawn) {
    RenderSnapshot& s = mSnapshot;
    s.lights.clear();
    s.lines.clear();
    s.texts.clear();
    s.particles.clear();
    s.contactShadows.clear();
    // Camera entries are reused in place, keeping their lists' capacity.
    s.cameras.resize(mCameras.size());
    const Camera* main = Camera::Main();
    for (size_t i = 0; i < mCameras.size(); ++i) {
        const Camera* camera = mCameras[i];
        const Transform& t = camera->GetTransform();
        CameraView& v = s.cameras[i];
        v.camera = camera;
        v.isMain = camera == main;
        const float aspect = camera->EffectiveAspect(s.screenWidth, s.screenHeight);
        const glm::quat rotation = drawn.Rotation(t);
        v.position = camera->EyePositionAt(drawn.Position(t), rotation);
        v.view = Camera::ViewMatrixAt(v.position, rotation);
        v.projection = camera->ProjectionMatrix(aspect);
        v.forward = rotation * glm::vec3(0, 0, 1);
        v.pixelRect = camera->PixelRect(s.screenWidth, s.screenHeight);
        v.clearColor = camera->ClearColor;
        v.clearDepthOnly = camera->ClearDepthOnly;
        v.depth = camera->Depth;
        v.farClip = camera->FarClip;
        v.cullingMask = camera->Mask();
    }
    std::stable_sort(s.cameras.begin(), s.cameras.end(),
                     [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
    for (const DirectionalLight* light : mLights) {
        LightView& l = s.lights.emplace_back();
        l.object = &light->Object();
        l.direction = light->Direction();
        l.color = light->Color;
        l.intensity = light->Intensity;
        l.shadows = EffectiveShadows(light->Shadows);
        l.bakedShadows = light->Shadows;
        l.shadowStrength = light->ShadowStrength;
        l.cullingMask = static_cast<uint32_t>(light->CullingMask);
    }
    for (const LineRenderer* line : mLines) {
        if (line->PositionCount() < 2) continue;
        LineDraw& d = s.lines.emplace_back();
        d.object = &line->Object();
        d.points = line->WorldPositions();
        if (!line->UseWorldSpace) {
            if (const DrawnPoses::Entry* entry = drawn.Find(line->GetTransform())) {
                for (glm::vec3& p : d.points) p = glm::vec3(entry->correction * glm::vec4(p, 1.0f));
            }
        }
        d.startWidth = line->StartWidth;
        d.endWidth = line->EndWidth;
        d.startColor = line->StartColor;
        d.endColor = line->EndColor;
        d.layer = line->Object().Layer();
    }
    for (const ContactShadow* shadow : mContactShadows) {
        s.contactShadows.push_back({drawn.Position(shadow->GetTransform()), shadow->Radius, shadow->Strength});
    }
    for (const TextMesh* text : mTexts) {
        TextDraw& d = s.texts.emplace_back();
        d.object = &text->Object();
        d.text = text->Text;
        d.world = drawn.LocalToWorld(text->GetTransform());
        d.color = text->Color;
        d.lineHeight = text->LineHeight();
        d.anchor = text->Anchor;
        d.font = text->ResolvedFont();
        d.layer = text->Object().Layer();
    }
}

GraphicsKind GraphicsSystem::KindOf(Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kind] : mKinds) {
        if (known == type) return kind;
    }
    const auto* graphics = dynamic_cast<const GraphicsComponent*>(&component);
    const GraphicsKind kind = graphics ? graphics->Kind() : GraphicsKind::Other;
    mKinds.emplace_back(type, kind);
    return kind;
}

void GraphicsSystem::BuildCameraLists() {
    // The mesh lists are the long ones: made again only when the draws were listed afresh or the camera's mask is
    // not the one its list was made with (a list travels with its entry when the cameras are sorted by depth);
    // where the list was mended, only the mended runs are looked at.
    for (CameraView& v : mSnapshot.cameras) {
        if (mMeshesRemade || !v.meshListBuilt || v.meshListMask != v.cullingMask) {
            AddVisible(v.meshes, mSnapshot.meshes, v.cullingMask);
            v.meshListMask = v.cullingMask;
            v.meshListBuilt = true;
        } else if (!mEdits.empty()) {
            MendCameraList(v.meshes, v.cullingMask);
        }
        AddVisible(v.lines, mSnapshot.lines, v.cullingMask);
        AddVisible(v.texts, mSnapshot.texts, v.cullingMask);
        AddVisible(v.particles, mSnapshot.particles, v.cullingMask);
    }
}

void GraphicsSystem::MendCameraList(std::vector<uint32_t>& list, uint32_t mask) {
    // `list` names the draws of the list before it was mended, in order; the edits are in order too.
    mListScratch.clear();
    size_t i = 0;
    uint32_t shift = 0;  // added to an old index (wrapping when the list shrank)
    const auto carry = [&](size_t end) {
        if (shift == 0) {
            mListScratch.insert(mListScratch.end(), list.begin() + static_cast<std::ptrdiff_t>(i),
                                list.begin() + static_cast<std::ptrdiff_t>(end));
        } else {
            for (size_t k = i; k < end; ++k) mListScratch.push_back(list[k] + shift);
        }
        i = end;
    };
    for (const Edit& e : mEdits) {
        const auto begin = list.begin() + static_cast<std::ptrdiff_t>(i);
        carry(static_cast<size_t>(std::lower_bound(begin, list.end(), e.oldAt) - list.begin()));
        while (i < list.size() && list[i] < e.oldAt + e.removed) ++i;
        for (uint32_t k = e.at; k < e.at + e.added; ++k) {
            if (LayerMask::Contains(mask, mSnapshot.meshes[k].layer)) mListScratch.push_back(k);
        }
        shift = (e.at + e.added) - (e.oldAt + e.removed);
    }
    carry(list.size());
    std::swap(list, mListScratch);
}

void GraphicsSystem::SetFrameSource(std::unique_ptr<FrameSource> source) {
    mFrameSource = source ? std::move(source) : std::make_unique<NullFrameSource>();
}

std::shared_ptr<Texture> GraphicsSystem::Capture() {
    return mFrameSource->ReadFrame(mSnapshot, Screen::Width(), Screen::Height());
}

}  // namespace bw
