/*
 * Passes calls and transform updates between a networked object and the room service. A call
 * arrives through Receive, which offers it to the object's receivers. WriteState packs the pose
 * and the observed animator's parameters, and ReadState unpacks them on a copy, queueing the pose
 * in mSnapshots. OnFrame then draws the copy from that queue, a little in the past, so that there
 * is usually a pose on either side to blend.
 */
#include "platform/room/NetworkView.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/room/NetworkAnimator.h"

namespace bw {

// The test for 0 keeps a scene view from counting as ours when LocalActor is 0 too.
bool NetworkView::IsMine() const {
    RoomService* service = RoomService::Current();
    return OwnerActor != 0 && service && OwnerActor == service->LocalActor();
}

Status NetworkView::Validate() const {
    // 0 passes: it stands for an id not set in the scene.
    if (ViewId < 0 || ViewId >= static_cast<int>(wire::ViewsPerActor))
        return Status::Failure("ViewId " + std::to_string(ViewId) + ": a scene view takes an id from 1 to 999");
    return {};
}

void NetworkView::OnCreate() {
    if (ViewId == 0) return;  // an instance's views get their ids when the room service makes it
    if (RoomService* service = RoomService::Current()) service->RegisterView(*this);
}

// ViewId is not looked at here, because a view that OnCreate passed over may have been given an id
// since.
void NetworkView::OnDestroy() {
    if (RoomService* service = RoomService::Current()) service->UnregisterView(*this);
}

void NetworkView::RPC(const std::string& method, RpcDelivery delivery, const std::vector<std::string>& args) {
    RoomService* service = RoomService::Current();
    if (!service) {
        Log::Warning("RPC " + method + " on " + Object().Name() + ": no room service");
        return;
    }
    service->Rpc(*this, method, delivery, args);
}

void NetworkView::Receive(const RpcMessage& message) {
    bool taken = false;
    for (const auto& owned : Object().Components()) {
        Component* c = owned.get();
        auto* receiver = dynamic_cast<RpcReceiver*>(c);
        // Every enabled receiver is offered the call, even after one has taken it.
        if (receiver && c->IsActiveAndEnabled() && receiver->OnRpc(message)) taken = true;
    }
    if (!taken) Log::Warning("RPC " + message.method + " on " + Object().Name() + ": no receiver takes it");
}

// The data has a State header of its own, and its field order must match ReadState.
std::string NetworkView::WriteState(double time) {
    wire::Writer w(wire::Kind::State);
    w.F64(time);
    glm::vec3 p = GetTransform().Position();
    glm::quat q = GetTransform().Rotation();
    w.V3({p.x, p.y, p.z});
    w.Q({q.x, q.y, q.z, q.w});
    // The animator's parameters follow the pose; an update without them leaves the copy's animator as it is.
    if (NetworkAnimator* animator = ObservedAnimator.Get()) animator->Write(w);
    const auto& d = w.Data();
    return std::string(d.begin(), d.end());
}

void NetworkView::ReadState(const std::string& data) {
    wire::Reader r(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    auto kind = r.Header();
    double time = r.F64();
    wire::Vec3 p = r.V3();
    wire::Quat q = r.Q();
    // The fields are read before this one check, so a short update is caught here with nothing
    // changed.
    if (!kind || *kind != wire::Kind::State || !r.Ok()) return;  // unreadable: dropped
    if (!r.End()) {
        // An animator block: read whole before anything is applied.
        wire::Reader check = r;
        // The check runs on a copy of the reader, so r still stands at the start of the block for
        // Read. Bytes left over after the block also drop the update.
        if (!NetworkAnimator::Skip(check) || !check.End()) return;
        if (NetworkAnimator* animator = ObservedAnimator.Get()) animator->Read(r);
    }
    // Keeps the times in the queue rising, which the division by b.time - a.time in OnFrame relies
    // on.
    if (!mSnapshots.empty() && time <= mSnapshots.back().time) return;  // late or repeated
    // The wire order is x, y, z, w, but glm's constructor takes w first.
    glm::quat rotation(q.w, q.x, q.y, q.z);
    // A quaternion of nearly zero length has no direction to normalise.
    if (glm::dot(rotation, rotation) < 1e-6f) return;
    mSnapshots.push_back({time, {p.x, p.y, p.z}, glm::normalize(rotation)});
    while (mSnapshots.size() > 8) mSnapshots.pop_front();
}

void NetworkView::OnFrame() {
    if (!SyncTransform || IsMine() || mSnapshots.empty()) return;
    RoomService* service = RoomService::Current();
    double renderTime = (service ? service->Time() : 0) - InterpolationDelay;
    // Drop snapshots that are wholly in the past, keeping the last one before the render time.
    while (mSnapshots.size() >= 2 && mSnapshots[1].time <= renderTime) mSnapshots.pop_front();
    const Snapshot& a = mSnapshots.front();
    // With one snapshot, or a render time before the first, the pose is held as it is; nothing is
    // extrapolated.
    if (mSnapshots.size() == 1 || renderTime <= a.time) {
        GetTransform().SetPositionAndRotation(a.position, a.rotation);
        return;
    }
    const Snapshot& b = mSnapshots[1];
    // At service time 10.25 with a delay of 0.15 the render time is 10.10; between snapshots at
    // 10.0 and 10.2 that gives t = 0.5.
    float t = static_cast<float>((renderTime - a.time) / (b.time - a.time));
    GetTransform().SetPositionAndRotation(glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t));
}

}  // namespace bw
