/*
 * Animates what a Text draws while leaving its stored text alone. Each late frame reads the real
 * number, starts or restarts a count when it has risen, and otherwise advances the running one.
 * Settle ends a count by removing the override, so the real text is drawn again.
 */
#include "platform/ui/CountingText.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace bw {

namespace {

// A whole number written plainly ("1234", "-5"), as the counters write theirs.
std::optional<int64_t> WholeNumber(const std::string& text) {
    // At most 18 characters always fit in int64_t, so strtoll below cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size()) return std::nullopt;
    for (size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

std::optional<int64_t> CountingText::Shown() const {
    if (!mCounting) return std::nullopt;
    return mShown;
}

// Forgetting the known value makes the next late frame take the current number as a starting
// point, not as a rise.
void CountingText::OnEnable() {
    // Coming back after a while away shows the value as it stands.
    mKnown = false;
    Settle();
}

void CountingText::Settle() {
    mCounting = false;
    if (Text* text = GetComponent<Text>()) text->SetShownText(std::nullopt);
}

void CountingText::OnLateFrame() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    const std::optional<int64_t> value = WholeNumber(text->GetText());
    if (!value) {
        mKnown = false;
        Settle();
        return;
    }
    if (!mKnown || *value != mTarget) {
        const bool rise = mKnown && *value > mTarget;
        // Read before mTarget is overwritten: if 140 is on screen on the way to 200 and the value
        // becomes 300, the new count runs from 140.
        const int64_t from = mCounting ? mShown : mTarget;
        mKnown = true;
        mTarget = *value;
        if (!rise || Seconds <= 0) {
            Settle();
            return;
        }
        mFrom = from;
        mShown = from;
        mElapsed = 0;
        mCounting = true;
    } else if (!mCounting) {
        return;
    } else {
        mElapsed += GetEngine().GetTime().UnscaledDeltaTime();
    }
    const float t = std::min(1.0f, mElapsed / Seconds);
    if (t >= 1.0f) {
        Settle();
        return;
    }
    // Quick at first, slowing into the value.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through the time, eased is 0.75, so a count from 100 to 200 shows 175. Rounding down
    // keeps a rising count from passing its target early; the exact end comes from Settle.
    mShown = mFrom + static_cast<int64_t>(std::floor(static_cast<double>(mTarget - mFrom) * eased));
    text->SetShownText(std::to_string(mShown));
}

Status CountingText::Validate() const {
    if (!(Seconds >= 0 && std::isfinite(Seconds))) return Status::Failure("Seconds must be 0 or more");
    return {};
}

void CountingText::Describe(ClassInfo<CountingText>& c) { c.Field("Seconds", &CountingText::Seconds); }

}  // namespace bw
