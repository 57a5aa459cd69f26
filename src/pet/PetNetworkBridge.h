#pragma once

namespace bw {

// What the pet's movement controller needs of the networked-pet bridge on a
// multiplayer pet root: whether this client owns the pet, and the networked
// jump and paw hit. The bridge component implements this beside its Component
// base, so the controller finds it with GetComponent<PetNetworkBridge>();
// single-player roots have none.
class PetNetworkBridge {
  public:
    virtual ~PetNetworkBridge() = default;
    virtual bool IsMine() const = 0;
    virtual void SendJump() = 0;
    virtual void SendPunch() = 0;
};

}  // namespace bw
