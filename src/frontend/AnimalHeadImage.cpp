/*
 * Colours an animal's portrait and rocks it from side to side once the saved preferences mark the
 * animal as unlocked. OnEnable() starts Wobble(), which alternates the target angle through
 * TurnTo(); each tween writes mAngle, from which the next one starts. OnDisable() cancels the
 * object's tweens.
 */
#include "frontend/AnimalHeadImage.h"

#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace bw {

// The object's name selects the preference, so renaming the object changes which animal's state is
// read.
bool AnimalHeadImage::IsCollected() const { return PrefsCodec::GetBool(PrefsKeys::AnimalUnlocked(Object().Name())); }

void AnimalHeadImage::OnEnable() {
    if (!IsCollected()) return;
    if (Image* image = GetComponent<Image>()) image->SetColor(glm::vec4(1.0f));
    if (SceneObject* mark = Object().FindChild("QuestionMark")) mark->SetActive(false);
    StartRoutine(Wobble());
}

void AnimalHeadImage::OnDisable() { Tween::Cancel(Object()); }

void AnimalHeadImage::TurnTo(float degrees, float seconds) {
    // The angle is tracked here rather than read back from the rotation, which would give 350 for -10 and send
    // the tween the long way round.
    Ref<AnimalHeadImage> self(*this);
    Tween::Value(mAngle, degrees, seconds, [self](float angle) {
        if (AnimalHeadImage* portrait = self.Get()) {
            portrait->mAngle = angle;
            portrait->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
        }
    }).SetOwner(Object());
}

Routine AnimalHeadImage::Wobble() {
    const float half = WiggleTime / 2.0f;
    while (true) {
        // With the defaults a swing takes 0.125 s: the first goes from 0 to 10 degrees, the next
        // from 10 to -10.
        TurnTo(WiggleAngle, half);
        co_await WaitSeconds(half);
        TurnTo(-WiggleAngle, half);
        co_await WaitSeconds(half);
    }
}

void AnimalHeadImage::Describe(ClassInfo<AnimalHeadImage>& c) {
    c.Field("WiggleTime", &AnimalHeadImage::WiggleTime);
    c.Field("WiggleAngle", &AnimalHeadImage::WiggleAngle);
}

}  // namespace bw
