#pragma once

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/TriangleSoup.h"

namespace bw::test {

// The small place the navigation tests share: a 20 x 20 floor at y = 0 with a 4 x 2 x 4 box standing on it at
// x, z in [8, 12]. Paths across the middle (z = 10) must bend round the box.
inline NavMeshSettings SmallPlaceSettings() {
    NavMeshSettings s;
    s.cellSize = 0.2f;
    s.cellHeight = 0.1f;
    s.agentHeight = 2.0f;
    s.agentMaxClimb = 0.4f;
    s.agentRadius = 0.4f;
    return s;
}

inline TriangleSoup FloorAndBoxSoup() {
    TriangleSoup soup;
    soup.AddPlane(glm::mat4(1.0f), {10, 0, 10}, {20, 20});
    soup.AddBox(glm::mat4(1.0f), {10, 1, 10}, {4, 2, 4});
    return soup;
}

inline void BuildFloorAndBox(Scene& scene) {
    SceneObject& floor = scene.CreateObject("Floor");
    floor.SetStatic(true);
    floor.GetTransform().SetPosition({10, 0, 10});
    auto& plane = floor.AddComponent<NavMeshSource>();
    plane.Shape = NavShape::Plane;
    plane.Size = {20, 0, 20};
    SceneObject& box = scene.CreateObject("Crate");
    box.SetStatic(true);
    box.GetTransform().SetPosition({10, 1, 10});
    auto& cube = box.AddComponent<NavMeshSource>();
    cube.Size = {4, 2, 4};
}

}  // namespace bw::test
