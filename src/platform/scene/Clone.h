#pragma once

#include "platform/core/Result.h"
#include "platform/core/SceneObject.h"

namespace bw {

// Copies a live object and everything below it into the same scene, under `parent` (null: a root), keeping the
// local transform values. Each component is made anew from its class description and every described field is
// copied; references to objects or components inside the copied hierarchy point to their copies, others stay.
// The copy is active when the source is active itself; in a live scene it runs every creation step, then the
// enable callbacks, before this returns. Fails (adding nothing) when a component's class is not described.
Result<SceneObject*> Clone(SceneObject& source, SceneObject* parent);

}  // namespace bw
