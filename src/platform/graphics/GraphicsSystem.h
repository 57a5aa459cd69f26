#pragma once

#include "platform/core/Subsystem.h"
#include "platform/graphics/GraphicsComponent.h"
#include "platform/graphics/FrameSource.h"
#include "platform/graphics/RenderSnapshot.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace bw {

// The graphics service: reads each scene's render settings as it loads, and at the end of every frame gathers
// the RenderSnapshot the renderer draws: the enabled cameras, mesh renderers (with a mesh), lights, lines and
// 3D texts on objects active in the hierarchy, in scene order, plus whatever contributors add (particles). The
// desktop renderer reads Snapshot() after RunFrame and plugs its back buffer in with SetFrameSource.
//
// Add it after services that move cameras at the end of the frame (the camera director), so the snapshot sees
// where they put them.
class GraphicsSystem : public Subsystem {
public:
    using Contributor = std::function<void(const Scene& scene, RenderSnapshot& snapshot)>;

    GraphicsSystem();

    const RenderSnapshot& Snapshot() const { return mSnapshot; }
    // Gathers now (EndFrame does it every frame).
    void Gather(const Scene& scene, uint64_t frame);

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
    void BuildCameraLists();
    GraphicsKind KindOf(Component& component);

    RenderSnapshot mSnapshot;
    std::vector<Contributor> mContributors;
    std::unique_ptr<FrameSource> mFrameSource;
    // Each component class's kind, found once: a scene holds few classes, and a type check per component per
    // frame is most of the gathering's cost.
    std::vector<std::pair<const std::type_info*, GraphicsKind>> mKinds;
};

}  // namespace bw
