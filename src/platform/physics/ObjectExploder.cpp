/*
 * Replaces an object by a grid of small boxes pushed away from its centre. Explode measures the
 * target, deactivates it, then creates, places and launches one piece per turn of the loop; the
 * two operations exposed by name both end up there. Because the target is left inactive, a second
 * call on it returns an empty list. The returned pointers are to objects already scheduled for
 * destruction, so callers must not keep them past pieceLifetime.
 */
#include "platform/physics/ObjectExploder.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace bw {

std::vector<SceneObject *> ObjectExploder::Explode(SceneObject &target) {
    std::vector<SceneObject *> pieces;
    if (!target.ActiveInHierarchy() || target.IsDestroyed() || pieceCount <= 0) return pieces;
    const Transform &t = target.GetTransform();
    // Mirrored objects have negative scale; box sizes must stay positive.
    const glm::vec3 scale = glm::abs(t.LossyScale());
    glm::vec3 size = scale;
    glm::vec3 center = t.Position();
    if (const BoxCollider *box = target.GetComponent<BoxCollider>()) {
        size = glm::abs(box->Size()) * scale;
        center = t.TransformPoint(box->Center());
    }
    const glm::quat rotation = t.Rotation();
    // The smallest cube grid that holds all pieces: 8 gives 2 per axis, 9 gives 3, of which only
    // the first 9 of 27 cells are filled. The small subtraction keeps a rounded-up cube root of an
    // exact cube from adding a whole extra layer.
    const int perAxis = std::max(1, static_cast<int>(std::ceil(std::cbrt(static_cast<float>(pieceCount)) - 1e-4f)));
    const glm::vec3 pieceSize = size / static_cast<float>(perAxis);
    Random &random = GetEngine().GetRandom();
    Scene &scene = target.GetScene();

    // Hidden first, so the pieces never meet the whole and its Exits go out before the pieces' Enters.
    target.SetActive(false);
    for (int i = 0; i < pieceCount; ++i) {
        // X runs fastest, then y, then z: with 2 per axis, piece 5 lands in cell (1, 0, 1).
        const glm::ivec3 cell(i % perAxis, (i / perAxis) % perAxis, i / (perAxis * perAxis));
        // The half cell gives the cell's middle: for size 2 and 2 per axis, the middles are at
        // -0.5 and 0.5.
        const glm::vec3 local = -size * 0.5f + pieceSize * (glm::vec3(cell) + 0.5f);
        const glm::vec3 position = center + rotation * local;
        SceneObject &piece = scene.CreateObject(target.Name() + " piece " + std::to_string(i));
        piece.SetLayer(target.Layer());
        piece.SetTag(target.Tag());
        piece.GetTransform().SetPositionAndRotation(position, rotation);
        piece.AddComponent<BoxCollider>().SetSize(pieceSize);
        RigidBody &body = piece.AddComponent<RigidBody>();
        body.SetMass(pieceMass);
        glm::vec3 out = position - center;
        const glm::vec3 jitter(random.Range(-0.2f, 0.2f), random.Range(-0.2f, 0.2f), random.Range(-0.2f, 0.2f));
        // A single piece sits on the centre and has no outward direction; normalizing its zero
        // vector would give NaN, so only bias and jitter steer it.
        out = glm::length(out) > 1e-5f ? glm::normalize(out) : glm::vec3(0.0f);
        glm::vec3 direction = out + glm::vec3(0.0f, upwardBias, 0.0f) + jitter;
        direction = glm::length(direction) > 1e-5f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
        // The direction has unit length, so the bias and jitter turn the push without changing its
        // strength: force 1 on mass 0.25 adds a speed of 4.
        body.AddForce(direction * force, ForceMode::Impulse);
        scene.Destroy(piece, pieceLifetime);
        pieces.push_back(&piece);
    }
    return pieces;
}

void ObjectExploder::ExplodeSelf() { Explode(Object()); }

void ObjectExploder::ExplodeObject(Ref<SceneObject> target) {
    if (SceneObject *o = target.Get()) Explode(*o);
}

ObjectExploder *ObjectExploder::FindFirst(const Scene &scene) { return scene.FindComponent<ObjectExploder>(); }

Status ObjectExploder::Validate() const {
    if (pieceCount < 1)
        return Status::Failure("pieceCount: must be at least 1 (got " + std::to_string(pieceCount) + ")");
    if (Status s = physics::CheckPositive("pieceMass", pieceMass); !s) return s;
    if (!std::isfinite(force)) return Status::Failure("force: not a finite value");
    if (!std::isfinite(upwardBias)) return Status::Failure("upwardBias: not a finite value");
    return physics::CheckPositive("pieceLifetime", pieceLifetime);
}

void ObjectExploder::Describe(ClassInfo<ObjectExploder> &c) {
    c.Field("pieceCount", &ObjectExploder::pieceCount);
    c.Field("pieceMass", &ObjectExploder::pieceMass);
    c.Field("force", &ObjectExploder::force);
    c.Field("upwardBias", &ObjectExploder::upwardBias);
    c.Field("pieceLifetime", &ObjectExploder::pieceLifetime);
    // The name "Explode" is bound to ExplodeSelf, since Explode itself needs a target.
    c.Operation("Explode", &ObjectExploder::ExplodeSelf);
    c.Operation("ExplodeObject", &ObjectExploder::ExplodeObject);
}

}  // namespace bw
