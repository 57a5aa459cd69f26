/*
 * Decides which mesh an object shows, from a primitive name, a mesh path or a mesh set by code.
 * Resolve does the choosing and remembers the field values it used; SharedMesh and GetMesh call it
 * first, so edits to those fields take effect on the next access. Meshes start out shared, and
 * GetMesh swaps in a private copy. Replacing a mesh that was already resolved notifies the scene.
 */
#include "platform/graphics/MeshFilter.h"

#include "platform/core/Scene.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/MeshPrimitives.h"
#include "platform/scene/ContentPaths.h"

#include <cmath>

namespace bw {

void MeshFilter::Describe(ClassInfo<MeshFilter>& c) {
    c.Field("Primitive", &MeshFilter::Primitive);
    c.Field("MeshPath", &MeshFilter::MeshPath);
    c.Field("Bevel", &MeshFilter::Bevel);
}

Status MeshFilter::Validate() const {
    if (!Primitive.empty() && !MeshPath.empty()) {
        return Status::Failure("Primitive and MeshPath: give one or the other, not both");
    }
    PrimitiveType type;
    if (!Primitive.empty() && !MeshPrimitives::FromName(Primitive, type)) {
        return Status::Failure("Primitive: unknown primitive '" + Primitive + "' (expected one of " +
                               MeshPrimitives::NameList() + ")");
    }
    if (!std::isfinite(Bevel)) return Status::Failure("Bevel: not a number");
    if (!MeshPath.empty() && !ContentPaths::IsSafeRelative(MeshPath)) {
        return Status::Failure("MeshPath: '" + MeshPath + "' is not a plain path under content/meshes");
    }
    return {};
}

void MeshFilter::OnCreate() { Resolve(); }

void MeshFilter::Resolve() const {
    // Comparing with the remembered values catches fields changed directly, without a setter.
    if (mResolved && mResolvedPrimitive == Primitive && mResolvedPath == MeshPath) return;
    // A different mesh: caches of what the scene draws must look again.
    if (mResolved) GetScene().NoteShownChanged(Object());
    // Recorded before the lookup, so a bad name is logged once, not on every access.
    mResolved = true;
    mResolvedPrimitive = Primitive;
    mResolvedPath = MeshPath;
    mMesh.reset();
    mOwn = false;
    PrimitiveType type;
    // Primitive wins if both fields are set, a combination Validate refuses. With neither set, the
    // mesh stays null.
    if (!Primitive.empty() && MeshPrimitives::FromName(Primitive, type)) {
        mMesh = MeshPrimitives::Shared(type);
    } else if (!Primitive.empty()) {
        Log::Error("MeshFilter on '" + Name() + "': unknown primitive '" + Primitive + "'; using the placeholder mesh");
        mMesh = MeshPrimitives::Placeholder();
    } else if (!MeshPath.empty()) {
        mMesh = MeshLibrary::Load(MeshPath, "MeshFilter on '" + Name() + "'");
    }
}

const std::shared_ptr<Mesh>& MeshFilter::SharedMesh() const {
    Resolve();
    return mMesh;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mMesh = std::move(mesh);
    GetScene().NoteShownChanged(Object());
    mResolved = true;
    // Marks the current fields as already resolved; otherwise the next Resolve could replace this
    // mesh. It lasts until either field changes.
    mResolvedPrimitive = Primitive;
    mResolvedPath = MeshPath;
    mOwn = false;
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    Resolve();
    // Copies only once: later calls return the same instance, and a null mesh is returned as it
    // is. A mesh given to SetSharedMesh counts as shared, so it is copied too.
    if (mMesh && !mOwn) {
        auto copy = std::make_shared<Mesh>(*mMesh);
        copy->SetName(mMesh->Name() + " (Instance)");
        mMesh = std::move(copy);
        mOwn = true;
        GetScene().NoteShownChanged(Object());
    }
    return mMesh;
}

}  // namespace bw
