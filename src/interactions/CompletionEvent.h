#pragma once

#include "platform/core/EventList.h"

namespace bw {

// An event without arguments that code subscribes to, such as a spline's completion. A handler is dropped once its
// subscriber object is freed.
using CompletionEvent = EventList<>;

}  // namespace bw
