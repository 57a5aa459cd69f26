#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraDirector.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace bw {

namespace {
uint64_t gNextOrder = 1;

std::vector<Ref<VirtualCamera>>& RunningList() {
    static std::vector<Ref<VirtualCamera>> running;
    return running;
}

void Forget(const VirtualCamera* camera) {
    auto& running = RunningList();
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [camera](const Ref<VirtualCamera>& r) { return !r || r.Get() == camera; }),
                  running.end());
}
}  // namespace

const std::vector<Ref<VirtualCamera>>& VirtualCamera::Running() { return RunningList(); }

void VirtualCamera::Describe(ClassInfo<VirtualCamera>& c) {
    c.Field("Priority", &VirtualCamera::Priority);
    c.Field("Follow", &VirtualCamera::Follow);
    c.Field("LookAt", &VirtualCamera::LookAt);
    c.Field("FollowOffset", &VirtualCamera::FollowOffset);
    c.Field("FieldOfView", &VirtualCamera::FieldOfView);
    c.Operation("Activate", &VirtualCamera::Activate);
    c.Operation("Deactivate", &VirtualCamera::Deactivate);
}

Status VirtualCamera::Validate() const {
    if (!(FieldOfView > 0 && FieldOfView < 180)) return Status::Failure("FieldOfView: must be between 0 and 180");
    return {};
}

void VirtualCamera::ResetOrder() { gNextOrder = 1; }

void VirtualCamera::Touch() { mActivationOrder = gNextOrder++; }

void VirtualCamera::OnEnable() {
    Touch();
    Forget(this);
    RunningList().emplace_back(*this);
}

void VirtualCamera::OnDisable() { Forget(this); }

void VirtualCamera::Activate() {
    if (!Enabled()) SetEnabled(true);
    Touch();
    if (CameraDirector* director = GetEngine().GetSubsystem<CameraDirector>()) {
        director->Activate(*this);
    } else {
        CameraDirector::WarnMissing();
    }
}

void VirtualCamera::Deactivate() { SetEnabled(false); }

bool VirtualCamera::IsLive() const {
    CameraDirector* director = GetEngine().GetSubsystem<CameraDirector>();
    return director && director->Live() == this;
}

glm::vec3 VirtualCamera::ViewPosition() const {
    if (SceneObject* follow = Follow.Get()) return follow->GetTransform().Position() + FollowOffset;
    return GetTransform().Position();
}

glm::quat VirtualCamera::ViewRotation() const {
    if (SceneObject* target = LookAt.Get()) {
        const glm::vec3 direction = target->GetTransform().Position() - ViewPosition();
        if (glm::dot(direction, direction) > 1e-10f) return Transform::LookRotation(glm::normalize(direction));
    }
    return GetTransform().Rotation();
}

void VirtualCamera::OnLateFrame() {
    if (!Follow && !LookAt) return;
    const glm::vec3 position = ViewPosition();
    const glm::quat rotation = ViewRotation();
    GetTransform().SetPositionAndRotation(position, rotation);
}

}  // namespace bw
