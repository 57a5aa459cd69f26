#include "characters/EmotionTrigger.h"

#include "characters/EmotionHandler.h"
#include "platform/core/Log.h"

namespace bw {

void EmotionTrigger::Emote() {
    Log::Info("EmotionTrigger Emote");
    // A copy: a reaction may change the scene, and a golf ball's list is rewritten by its dad.
    const std::vector<Ref<SceneObject>> people = CharactersToEmote;
    for (const Ref<SceneObject>& entry : people) {
        SceneObject* person = entry.Get();
        EmotionHandler* handler = person ? person->GetComponent<EmotionHandler>() : nullptr;
        if (handler) handler->Emote();
    }
}

void EmotionTrigger::Describe(ClassInfo<EmotionTrigger>& c) {
    c.Field("CharactersToEmote", &EmotionTrigger::CharactersToEmote);
    c.Operation("Emote", &EmotionTrigger::Emote);
}

}  // namespace bw
