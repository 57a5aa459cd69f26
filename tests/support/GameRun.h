#pragma once

#include "platform/core/Engine.h"

#include <memory>

namespace bw::test {

// The game as a run builds it, for GameSceneContext and the benchmarks (no gtest here).
// Registers every game module and installs a fresh memory store, as on a first run. Call it before an engine is
// made: the engine's start runs every module's statics reset.
EngineOptions PrepareGameRun();
// An engine after PrepareGameRun with every service a run installs, and the log's echo off.
std::unique_ptr<Engine> MakeGameEngine();

}  // namespace bw::test
