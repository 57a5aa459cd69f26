/*
 * Makes one score popup from a template and leaves the rest to tweens, so the caller has nothing
 * to update or delete. One tween lifts the object and destroys it at the end, and a shorter one
 * fades the text. Their callbacks hold Refs and test them on each call, since the popup can go
 * before a tween does.
 */
#include "level/ScorePopup.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

#include <string>

namespace bw {

SceneObject* ScorePopup::Show(Scene& scene, std::string_view templatePath, SceneObject* parent, int score) {
    if (templatePath.empty()) {
        Log::Warning("ScoreTextTemplate is not set; no score popup");
        return nullptr;
    }
    SceneObject* popup = Instantiate(scene, templatePath, parent);
    if (!popup) return nullptr;
    popup->GetTransform().SetLocalPosition({cStartX, 0.0f, 0.0f});
    Ref<SceneObject> ref(popup);
    // The two branches move with opposite signs: here a height of 150 becomes an anchored Y of
    // -150, while a popup without a UIRect gets a growing local Y.
    if (UIRect* rect = popup->GetComponent<UIRect>()) {
        // Canvas units grow downwards, so rising means a falling offset.
        rect->SetAnchoredPosition({cStartX, 0.0f});
        Ref<UIRect> rectRef(rect);
        Tween::Value(0.0f, cRiseHeight, cRiseSeconds,
                     [rectRef](float height) {
                         if (UIRect* r = rectRef.Get()) r->SetAnchoredY(-height);
                     })
            .SetOwner(*popup)
            .OnComplete([ref] {
                if (SceneObject* o = ref.Get()) o->GetScene().Destroy(*o);
            });
    } else {
        Tween::MoveLocalY(*popup, cRiseHeight, cRiseSeconds).OnComplete([ref] {
            if (SceneObject* o = ref.Get()) o->GetScene().Destroy(*o);
        });
    }

    Text* text = popup->GetComponentInChildren<Text>();
    // A template without a Text still rises and is destroyed, since that tween is already running.
    if (!text) return popup;
    std::string label = "+";  // appended: gcc 12 warns (-Wrestrict) at "+" + std::string
    label += std::to_string(score);
    text->SetText(label);
    Ref<Text> textRef(text);
    Tween::Value(1.0f, 0.0f, cFadeSeconds, [textRef](float alpha) {
        if (Text* t = textRef.Get()) t->SetColor({1.0f, 1.0f, 1.0f, alpha});
    }).SetOwner(*popup);
    return popup;
}

}  // namespace bw
