/*
 * Has the statics reset also reset the tween package's missing-system warning, registered on the
 * first call only.
 */
#include "platform/tween/TweenModule.h"

#include "platform/core/Statics.h"
#include "platform/tween/Tween.h"

namespace bw {

void RegisterTweenModule() {
    static const bool registered = [] {
        Statics::RegisterReset([] { Tween::ResetMissingWarning(); });
        return true;
    }();
    (void)registered;
}

}  // namespace bw
