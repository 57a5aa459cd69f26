/*
 * Switches to the scene in levelName on the first trigger entry; mJumped stays false after a
 * failed load, so a later entry tries again.
 */
#include "level/LevelJump.h"

#include "level/SceneFlow.h"

namespace bw {

void LevelJump::OnTriggerEnter(Collider& /*other*/) {
    if (mJumped) return;
    mJumped = SceneFlow::LoadNow(GetEngine(), levelName, "LevelJump");
}

void LevelJump::Describe(ClassInfo<LevelJump>& c) { c.Field("levelName", &LevelJump::levelName); }

}  // namespace bw
