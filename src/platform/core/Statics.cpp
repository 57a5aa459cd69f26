/*
 * Collects reset callbacks in one list and runs them in registration order.
 */
#include "platform/core/Statics.h"

#include <vector>

namespace bw {

namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so static initialisers elsewhere can already register.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Statics::RegisterReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void Statics::ResetAll() {
    for (auto& reset : Resets()) {
        reset();
    }
}

}  // namespace bw
