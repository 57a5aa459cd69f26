/*
 * Checks the number display that counts up to a new value instead of jumping there. A test writes
 * to the Text, steps frames and reads VisibleText, which lags behind during a count while GetText
 * already holds the target. Only a rise from one number to a higher one is animated.
 */
#include "UiTestContext.h"

#include "platform/ui/CountingText.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

struct Counter {
    UiTestContext ctx;
    Text* text = nullptr;
    CountingText* counting = nullptr;

    Counter() {
        SceneObject& o = ctx.Create("CoinsText");
        text = &o.AddComponent<Text>();
        // The text is written before CountingText is added and stepped, so 40 becomes the first
        // value and later writes are measured against it.
        text->SetText("40");
        counting = &o.AddComponent<CountingText>();
        counting->Seconds = 0.5f;
        ctx.Step();
    }
    // std::stoll throws when there is no number to read, so this suits only the tests whose text
    // stays numeric.
    int64_t Shown() const { return std::stoll(text->VisibleText()); }
};

TEST(CountingText, ARiseCountsUpOnScreenAndEndsOnTheValueExactlyWhileTheTextHoldsItAllAlong) {
    Counter c;
    EXPECT_EQ(c.text->VisibleText(), "40") << "the first value shows as it is";
    c.text->SetText("140");
    c.ctx.Step();
    EXPECT_EQ(c.text->GetText(), "140");
    std::vector<int64_t> seen;
    for (int frame = 0; frame < 40; ++frame) {
        seen.push_back(c.Shown());
        c.ctx.Step();
    }
    EXPECT_EQ(seen.front(), 40);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "never counts back";
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int64_t v) { return v > 40 && v < 140; }), 10)
        << "it passes through the numbers between";
    EXPECT_EQ(c.text->VisibleText(), "140");
    EXPECT_FALSE(c.counting->Counting());
}

TEST(CountingText, ANewRiseWhileCountingCountsOnFromTheNumberShownToTheNewestValue) {
    Counter c;
    c.text->SetText("100");
    c.ctx.Step(10);
    const int64_t midway = c.Shown();
    ASSERT_GT(midway, 40);
    ASSERT_LT(midway, 100);
    c.text->SetText("1000");
    c.ctx.Step();
    EXPECT_GE(c.Shown(), midway) << "no jump back to where the first count began";
    EXPECT_LT(c.Shown(), 1000);
    // By now 31 steps have passed since the first rise but only 21 since the second, so a count
    // still running on the first one's time would be further along.
    c.ctx.Step(20);
    EXPECT_LT(c.Shown(), 1000) << "Seconds start again with the new value";
    c.ctx.Simulate(0.5f);
    EXPECT_EQ(c.text->VisibleText(), "1000");
}

TEST(CountingText, AFallOrTextThatIsNoNumberShowsAtOnce) {
    Counter c;
    // The rows share one Counter and run in order: 40 falls to 12, then to -3, then come two texts
    // that are not numbers. The 500 written after the loop relies on that last row.
    const std::pair<const char*, const char*> cases[] = {{"12", "12"}, {"-3", "-3"}, {"1:05", "1:05"}, {"", ""}};
    for (const auto& [written, shown] : cases) {
        SCOPED_TRACE(written);
        c.text->SetText(written);
        c.ctx.Step();
        EXPECT_EQ(c.text->VisibleText(), shown);
        EXPECT_FALSE(c.counting->Counting());
    }
    // After text that is no number, the next number is a first value again.
    c.text->SetText("500");
    c.ctx.Step();
    EXPECT_EQ(c.text->VisibleText(), "500");
}

TEST(CountingText, CountsWhileTheGameIsPaused) {
    Counter c;
    // At time scale zero scaled time stands still, so reaching 90 proves the count runs on
    // unscaled time.
    c.ctx.GetTime().SetTimeScale(0.0f);
    c.text->SetText("90");
    c.ctx.Simulate(1.0f);
    EXPECT_EQ(c.text->VisibleText(), "90");
}

}  // namespace
}  // namespace bw::test
