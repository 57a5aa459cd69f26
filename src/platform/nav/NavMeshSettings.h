#pragma once

namespace bw {

// How a navigation mesh is baked, in world units (metres) and degrees. The defaults suit a pet-sized agent on
// house and garden floors.
struct NavMeshSettings {
    float cellSize = 0.2f;       // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.1f;     // vertical voxel size
    float agentRadius = 0.4f;    // the mesh keeps this far from walls and obstacles
    float agentHeight = 1.0f;    // the clearance an agent needs
    float agentMaxClimb = 0.3f;  // steps up to this height are walkable
    float agentMaxSlope = 45;    // slopes steeper than this are not
    float regionMinSize = 8;     // islands smaller than this many cells (squared) are dropped
    float regionMergeSize = 20;
    float edgeMaxLength = 12;        // world units
    float edgeMaxError = 1.3f;       // cells
    float detailSampleDistance = 6;  // cells
    float detailSampleMaxError = 1;  // cell heights
};

}  // namespace bw
