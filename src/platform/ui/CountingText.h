#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <cstdint>
#include <optional>

namespace bw {

// Makes the number in the Text on its object count up to a new, higher value over Seconds instead of jumping
// there: a score or a balance that grows is seen to grow. The Text keeps the real value (whatever wrote it reads
// it back at once); only what is drawn counts. A lower value, or text that is not a whole number, shows at once.
// A rise while a count runs counts on from the number on screen to the newest value, with Seconds afresh, and
// ends on it exactly. Counts in real time, so a paused game's reward still counts up.
class CountingText : public Component {
  public:
    float Seconds = 0.6f;

    // The number on screen while counting; nothing when the text is shown as it is.
    std::optional<int64_t> Shown() const;
    bool Counting() const { return mCounting; }

    void OnEnable() override;
    void OnLateFrame() override;
    Status Validate() const override;
    static void Describe(ClassInfo<CountingText>& c);

  private:
    void Settle();

    bool mKnown = false;  // mTarget holds the last value seen
    bool mCounting = false;
    int64_t mFrom = 0, mTarget = 0, mShown = 0;
    float mElapsed = 0;
};

}  // namespace bw
