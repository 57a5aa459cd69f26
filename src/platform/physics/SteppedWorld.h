#pragma once

// Internal to the physics library.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace bw::physics {

// Bullet's discrete world with two of its per-step passes made to follow what is awake instead of everything the
// world holds. The results are the same bit for bit:
// - the unconstrained motion is predicted only for awake dynamic bodies. Bullet predicts sleeping ones too, though
//   their velocities are zero and what it writes (the interpolation pose) is read again only while a body is
//   awake, after the next prediction (the engine uses no motion states and no continuous collision);
// - the kinematic state (the speed a kinematic body's move gives it) is saved for the awake kinematic bodies from
//   a list of them, where Bullet looks at every collision object of the world to find them.
class SteppedWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody *body) override;
    void addRigidBody(btRigidBody *body, int group, int mask) override;
    void removeRigidBody(btRigidBody *body) override;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;

  private:
    void Note(btRigidBody *body);
    std::vector<btRigidBody *> mKinematic;  // in the order they joined
};

}  // namespace bw::physics
