#include "interactions/CornCollider.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace bw {

void CornCollider::OnContactEnter(const Contact&) {
    // A stalk whose collider is not a box would otherwise be knocked a new way on every bump.
    if (mFlattened) return;
    mFlattened = true;
    const int heading = GetEngine().GetRandom().Range(-90, 90);
    GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, static_cast<float>(heading), -90.0f));
    if (BoxCollider* box = GetComponent<BoxCollider>()) GetScene().Destroy(*box);
}

void CornCollider::Describe(ClassInfo<CornCollider>&) {}

}  // namespace bw
