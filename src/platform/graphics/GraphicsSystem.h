#pragma once

#include "platform/core/Subsystem.h"
#include "platform/graphics/FrameSource.h"
#include "platform/graphics/GraphicsComponent.h"
#include "platform/graphics/RenderSnapshot.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace bw {

class ContactShadow;
class DrawnPoses;
class LineRenderer;
class Transform;

// The graphics service: reads each scene's render settings as it loads, and at the end of every frame gathers
// the RenderSnapshot the renderer draws: the enabled cameras, mesh renderers (with a mesh), lights, lines and
// 3D texts on objects active in the hierarchy, in scene order, plus whatever contributors add (particles). The
// desktop renderer reads Snapshot() after RunFrame and plugs its back buffer in with SetFrameSource.
//
// The mesh draws are kept from frame to frame: the scene is walked again only when its structure changed (a
// component started or stopped running, a layer, a parent or a mesh changed); otherwise only the draws under the
// transforms that moved get new matrices, so a still object costs nothing. Cameras, lights, lines and texts are
// few and are read again every frame.
//
// What is drawn somewhere else than where it is this frame (the scene's DrawnPoses: bodies between physics
// steps, cameras following them) is drawn there: its draws, and those of everything below it, get the drawn
// matrices for this frame only and their real ones back the next.
//
// Add it after services that move cameras at the end of the frame (the camera director), so the snapshot sees
// where they put them.
class GraphicsSystem : public Subsystem {
  public:
    using Contributor = std::function<void(const Scene& scene, RenderSnapshot& snapshot)>;

    GraphicsSystem();

    const RenderSnapshot& Snapshot() const { return mSnapshot; }
    // Gathers now (EndFrame does it every frame). It reads the scene's log of moved transforms.
    void Gather(Scene& scene, uint64_t frame);
    // Forgets what was kept, so the next Gather walks the whole scene.
    void Invalidate() { mBuiltSerial = 0; }
    // How many objects the last walk of the scene looked at (a change walks only the subtrees it is in).
    size_t LastWalkVisits() const { return mWalkVisits; }

    // Runs after the built-in gathering, before the cameras' visible lists are made; it appends to
    // snapshot.particles (or any list). Contributors run in the order they were added.
    void AddContributor(Contributor contributor) { mContributors.push_back(std::move(contributor)); }

    void SetFrameSource(std::unique_ptr<FrameSource> source);
    // True once a renderer plugged in its frames; headless runs capture the defined headless image instead.
    bool RendersFrames() const { return mFrameSource && !dynamic_cast<const NullFrameSource*>(mFrameSource.get()); }
    // The last gathered frame as an image of the screen's size.
    std::shared_ptr<Texture> Capture();

    void EndFrame(Engine& engine) override;
    void SceneLoading(Scene& scene) override;

  private:
    // Walks the scene again. `partial`: only the subtrees the scene marked as changed since the last walk; the
    // draws of every other subtree stay where they are in the list, which is mended around them.
    void Rebuild(Scene& scene, bool partial);
    bool RangeValid(const Transform& t) const;
    uint32_t NewSlot();
    void UpdateMoved(const std::vector<Transform*>& moved);
    void ApplyDrawnPoses(const DrawnPoses& drawn);
    void GatherFewKinds(const DrawnPoses& drawn);
    void Mend();
    void LetGo(uint32_t slot);
    void BuildCameraLists();
    void MendCameraList(std::vector<uint32_t>& list, uint32_t mask);
    GraphicsKind KindOf(Component& component);

    RenderSnapshot mSnapshot;
    std::vector<Contributor> mContributors;
    std::unique_ptr<FrameSource> mFrameSource;
    // Each component class's kind, found once: a scene holds few classes, and a type check per component per
    // frame is most of the gathering's cost.
    std::vector<std::pair<const std::type_info*, GraphicsKind>> mKinds;

    // What the last walk of the scene found, valid while the scene and its structure revision are the same.
    uint64_t mBuiltSerial = 0;
    uint64_t mBuiltRevision = 0;
    uint64_t mBuiltEpoch = 0;  // the scene's epoch of changes begun by the last walk; 0: walk everything
    uint64_t mWalks = 0;
    uint64_t mId;                    // names this system to the scene's log of moved transforms, and as the owner
                                     // of draw ranges and slots (see Transform::DrawRange, GraphicsComponent)
    std::vector<Transform*> mMoved;  // what the log gave this frame
    // Each mesh draw has a slot that stays its own while it is listed, wherever the list moves it.
    std::vector<uint32_t> mDrawSlots;       // the slot of each draw in mSnapshot.meshes
    std::vector<uint32_t> mSlotIndex;       // where each slot's draw is in mSnapshot.meshes
    std::vector<uint32_t> mSlotGeneration;  // bumped when a slot is let go
    std::vector<uint64_t> mSlotWalk;        // the last walk that listed it
    std::vector<uint32_t> mFreeSlots;
    // The slots (and their generations) of the draws given drawn matrices by the last gathering.
    std::vector<std::pair<uint32_t, uint32_t>> mDrawnSlots;
    // What a walk makes: the draws (and their slots) of the subtrees it walked, in order, and the pieces of the
    // list in order, each either a run the list keeps or a run of the new draws.
    struct Piece {
        bool kept;
        uint32_t begin;
        uint32_t end;
    };
    std::vector<MeshDraw> mNewDraws;
    std::vector<uint32_t> mNewSlots;
    std::vector<Piece> mPieces;
    // How the list was mended by the last walk, in order: at `at` (in the mended list; `oldAt` before), `removed`
    // draws gave way to `added` new ones, from `from` in mNewDraws. With mMeshesRemade, the list was made afresh.
    struct Edit {
        uint32_t at;
        uint32_t oldAt;
        uint32_t removed;
        uint32_t added;
        uint32_t from;
    };
    std::vector<Edit> mEdits;
    bool mMeshesRemade = false;
    std::vector<MeshDraw> mOldDraws;  // room to put the list together from its pieces
    std::vector<uint32_t> mOldSlots;
    std::vector<uint32_t> mListScratch;
    size_t mFewCount = 0;
    size_t mWalkVisits = 0;         // cameras, lights, lines, texts and contact shadows listed so far
    std::vector<Camera*> mCameras;  // scene order
    std::vector<DirectionalLight*> mLights;
    std::vector<LineRenderer*> mLines;
    std::vector<TextMesh*> mTexts;
    std::vector<ContactShadow*> mContactShadows;
    // The walk's to-do list: a transform to visit, or (`listed`) one whose subtree's draws are all listed, from
    // `first` on (in the pieces from `pieces` on), after `few` of the few kinds.
    struct WalkEntry {
        const Transform* transform;
        bool listed;
        uint32_t first;
        size_t few;
        uint32_t pieces;
    };
    std::vector<WalkEntry> mWalk;
    std::vector<const Transform*> mSubtree;
    std::vector<Transform*> mReparented;
};

}  // namespace bw
