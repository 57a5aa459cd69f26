#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/graphics/GraphicsComponent.h"
#include "platform/graphics/Mesh.h"

#include <memory>
#include <string>

namespace bw {

// Holds the mesh its object's MeshRenderer draws. In scene data the mesh is named by one of
//   "Primitive": "Box" | "Sphere" | "Capsule" | "Cylinder" | "Plane" | "Cone" | "Torus" | "Dome" | "Bowl" | "Vase"
//                (the shared default primitive; see MeshPrimitives for their shapes)
//   "MeshPath":  a file under content/meshes, e.g. "pets/Sammy.obj"            (see MeshLibrary)
// or set from code with SetSharedMesh. "Bevel" rounds the edges of the shared "Box" by that many metres (0 keeps
// them sharp; the default, negative, rounds by a fifth of the box's thinnest side, at most 4 cm); the renderer
// rounds at draw time, so boxes of every size still share one mesh and one draw. The mesh is resolved at creation (or
// on first use, and again whenever the two fields change); a file that cannot be loaded gives one error naming the file
// and this object, and the magenta placeholder box.
class MeshFilter : public GraphicsComponent {
  public:
    std::string Primitive;
    std::string MeshPath;
    float Bevel = -1.0f;

    // The mesh shared with everything else that uses it (a primitive, a loaded file). May be null.
    const std::shared_ptr<Mesh>& SharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This object's own copy, made from the shared mesh the first time it is asked for; edits to it show only
    // here. Null when there is no mesh at all.
    std::shared_ptr<Mesh> GetMesh();
    bool HasOwnMesh() const { return mOwn; }

    void OnCreate() override;
    Status Validate() const override;
    static void Describe(ClassInfo<MeshFilter>& c);

  private:
    void Resolve() const;

    mutable std::shared_ptr<Mesh> mMesh;
    mutable std::string mResolvedPrimitive;
    mutable std::string mResolvedPath;
    mutable bool mResolved = false;
    mutable bool mOwn = false;
};

}  // namespace bw
