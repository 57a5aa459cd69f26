/*
 * Registers the animation components and hooks the clip library into the static reset, once per
 * process.
 */
#include "platform/anim/AnimModule.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SpriteSheetAnimation.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Statics.h"

namespace bw {

void RegisterAnimModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Animator>("Animator");
    registry.Register<Animation>("Animation");
    registry.Register<SpriteSheetAnimation>("SpriteSheetAnimation");
    // The library is a singleton that outlives a run. The lambda captures nothing and fetches the
    // instance when the reset runs.
    Statics::RegisterReset([] { AnimationLibrary::Instance().Clear(); });
}

}  // namespace bw
