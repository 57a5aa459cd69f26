#include "frontend/AnimalHeadImage.h"

#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace bw {

bool AnimalHeadImage::IsCollected() const { return PrefsCodec::GetBool(PrefsKeys::AnimalUnlocked(Object().Name())); }

void AnimalHeadImage::OnEnable() {
    if (!IsCollected()) return;
    if (Image* image = GetComponent<Image>()) image->SetColor(glm::vec4(1.0f));
    if (SceneObject* mark = Object().FindChild("QuestionMark")) mark->SetActive(false);
    StartRoutine(Wobble());
}

void AnimalHeadImage::OnDisable() { Tween::Cancel(Object()); }

Routine AnimalHeadImage::Wobble() {
    const float half = WiggleTime / 2.0f;
    while (true) {
        Tween::RotateTo(Object(), TweenAxis::Z, WiggleAngle, half);
        co_await WaitSeconds(half);
        Tween::RotateTo(Object(), TweenAxis::Z, -WiggleAngle, half);
        co_await WaitSeconds(half);
    }
}

void AnimalHeadImage::Describe(ClassInfo<AnimalHeadImage>& c) {
    c.Field("WiggleTime", &AnimalHeadImage::WiggleTime);
    c.Field("WiggleAngle", &AnimalHeadImage::WiggleAngle);
}

}  // namespace bw
