#pragma once

#include <functional>

namespace bw {

// Statics the game keeps for the whole run register how to return to their start values here. The engine runs
// every reset when a run begins, so each test starts from a fresh run.
class Statics {
  public:
    static void RegisterReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace bw
