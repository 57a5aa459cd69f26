/*
 * Maps each touch phase to a fixed lower-case word, and a value outside the enum to "?".
 */
#include "platform/input/Touch.h"

namespace bw {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

}  // namespace bw
