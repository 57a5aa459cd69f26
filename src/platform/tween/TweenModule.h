#pragma once

namespace bw {

// Registers the tween package's statics reset. Idempotent. The game adds the service itself:
// engine.AddSubsystem<TweenSystem>().
void RegisterTweenModule();

}  // namespace bw
