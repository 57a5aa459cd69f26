/*
 * Keeps a list of the kinematic bodies as they join and leave the world, and overrides two passes
 * of Bullet's step so that they skip sleeping bodies.
 */
#include "platform/physics/SteppedWorld.h"

#include <algorithm>

namespace bw::physics {

// The kinematic flag is read on joining: a body made kinematic while in the world is listed only
// once it is removed and added again.
void SteppedWorld::Note(btRigidBody *body) {
    if (body->getCollisionShape() && body->isKinematicObject()) mKinematic.push_back(body);
}

void SteppedWorld::addRigidBody(btRigidBody *body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    Note(body);
}

void SteppedWorld::addRigidBody(btRigidBody *body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    Note(body);
}

void SteppedWorld::removeRigidBody(btRigidBody *body) {
    // Unlisted first, so that saveKinematicState cannot reach a body that has left and may be
    // deleted.
    mKinematic.erase(std::remove(mKinematic.begin(), mKinematic.end(), body), mKinematic.end());
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void SteppedWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody *body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void SteppedWorld::saveKinematicState(btScalar timeStep) {
    for (btRigidBody *body : mKinematic) {
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
            body->saveKinematicState(timeStep);
        }
    }
}

}  // namespace bw::physics
