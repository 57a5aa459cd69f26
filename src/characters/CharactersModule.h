#pragma once

namespace bw {

// Registers the people (PeopleBehavior's kinds, GolfBall), EmotionTrigger, EmotionHandler and Emoticon, what their
// scene data names, and the statics reset of the reactions list. Idempotent.
void RegisterCharactersModule();

}  // namespace bw
