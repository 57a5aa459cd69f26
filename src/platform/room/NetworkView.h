#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/room/RoomService.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <deque>
#include <string>
#include <vector>

namespace bw {

// A networked object's address: RPCs are sent to its view id and run on every client's copy, and an owned view
// keeps its transform in step on the others. Scene views (ids 1 to 999 set in the scene) belong to the scene and
// take RPCs from anyone; views of an instantiated template belong to the player who made it.
class NetworkAnimator;

class NetworkView : public Component {
  public:
    int ViewId = 0;
    bool SyncTransform = false;
    // A remote copy is shown this many seconds behind the newest update, between the two updates around it.
    float InterpolationDelay = 0.15f;

    // The animator synchroniser whose parameters go with the transform; none by default.
    Ref<NetworkAnimator> ObservedAnimator;

    int32_t OwnerActor = 0;  // 0: the scene's
    bool IsSceneView() const { return OwnerActor == 0; }
    // True for views this client instantiated.
    bool IsMine() const;

    void RPC(const std::string& method, RpcDelivery delivery, const std::vector<std::string>& args = {});
    // Runs an arrived call on the receivers of this object; logs when none takes it.
    void Receive(const RpcMessage& message);

    std::string WriteState(double time);
    void ReadState(const std::string& data);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    Status Validate() const override;

    static void Describe(ClassInfo<NetworkView>& c) {
        c.Field("ViewId", &NetworkView::ViewId);
        c.Field("SyncTransform", &NetworkView::SyncTransform);
        c.Field("InterpolationDelay", &NetworkView::InterpolationDelay);
    }

  private:
    struct Snapshot {
        double time;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::deque<Snapshot> mSnapshots;
    bool mRegistered = false;
    friend class RoomService;
};

}  // namespace bw
