#pragma once

#include "platform/physics/Collider.h"

namespace bw {

// A capsule along one local axis. `height` is the full length, caps included; a height below twice the radius
// gives a sphere. Centre, radius and height can change at run time; the shape is rebuilt before the next step.
class CapsuleCollider : public Collider {
  public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius);
    float Height() const { return mHeight; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return mDirection; }
    void SetDirection(CapsuleDirection direction);

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3 &scale) const override;
    static void Describe(ClassInfo<CapsuleCollider> &c);

  protected:
    Status CheckShape() const override;

  private:
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    CapsuleDirection mDirection = CapsuleDirection::Y;
};

}  // namespace bw
