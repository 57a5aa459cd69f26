#pragma once

#include "platform/physics/Collider.h"

namespace bw {

// An axis-aligned box in the object's frame: `size` is the full edge length before scaling.
class BoxCollider : public Collider {
  public:
    const glm::vec3 &Size() const { return mSize; }
    void SetSize(const glm::vec3 &size);

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3 &scale) const override;
    static void Describe(ClassInfo<BoxCollider> &c);

  protected:
    Status CheckShape() const override;

  private:
    glm::vec3 mSize{1.0f};
};

}  // namespace bw
