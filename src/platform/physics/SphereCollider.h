#pragma once

#include "platform/physics/Collider.h"

namespace bw {

// A sphere; a non-uniform scale scales the radius by its largest axis.
class SphereCollider : public Collider {
  public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3 &scale) const override;
    static void Describe(ClassInfo<SphereCollider> &c);

  protected:
    Status CheckShape() const override;

  private:
    float mRadius = 0.5f;
};

}  // namespace bw
