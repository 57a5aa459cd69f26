#pragma once

namespace bw {

class Engine;

// Registers every component class and statics reset of the engine and the game. Idempotent; call it before the
// first engine is made.
void RegisterAllModules();

// Adds the services a run needs to a fresh engine, in the order their frame hooks must run, and installs the
// content scenes. Graphics and audio are the headless models: no window or device is opened here.
void InstallEngineServices(Engine& engine);

}  // namespace bw
