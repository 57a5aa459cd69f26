#pragma once

namespace bw {

// Registers Camera, MeshFilter, MeshRenderer, DirectionalLight, LineRenderer and TextMesh, and the resets of
// the graphics statics (screen size, layer names, quality and render settings, cached meshes, materials and
// textures). Idempotent. The game adds the service itself: engine.AddSubsystem<GraphicsSystem>().
void RegisterGraphicsModule();

}  // namespace bw
