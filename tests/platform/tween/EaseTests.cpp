/*
 * Checks the easing curves through EaseValue and the enum description that maps their names to
 * values. One test walks every described curve for its end points, one samples a few known shapes,
 * and one looks names up both ways.
 */
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <set>

namespace bw {

TEST(Ease, EveryCurveStartsAtStartAndEndsAtEndOrBackAtStart) {
    const EnumInfo& info = DescribeEnum(Ease{});
    std::set<int> seen;
    for (const auto& [name, value] : info.values) {
        // The set holds values, not names, so a curve with two names is checked and counted once.
        if (!seen.insert(value).second) continue;  // aliases repeat a curve
        const Ease ease = static_cast<Ease>(value);
        SCOPED_TRACE(name);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(ease, 1.0f), EaseReturnsToStart(ease) ? 0.0f : 1.0f, 1e-5f);
        // Outside 0..1 the curve holds its end values.
        EXPECT_EQ(EaseValue(ease, -1.0f), EaseValue(ease, 0.0f));
        EXPECT_EQ(EaseValue(ease, 2.0f), EaseValue(ease, 1.0f));
    }
    // Adding or removing a curve changes this count, so it has to be updated along with the enum.
    EXPECT_EQ(seen.size(), 34u);
}

TEST(Ease, CurvesHaveTheirCharacteristicShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Points that can be worked out by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad
    // at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1},  {Ease::InOutCubic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
    }
    // From here on only the side of a bound is tested, which leaves the exact strength of these
    // curves free to change.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "back curves pull back first";
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f) << "and overshoot on the way out";
    EXPECT_GT(EaseValue(Ease::Spring, 0.5f), 1.0f);
    EXPECT_GT(EaseValue(Ease::Punch, 0.08f), 0.5f) << "a punch swings out early";
    EXPECT_NE(EaseValue(Ease::Shake, 0.3f), 0.0f);
}

TEST(Ease, SceneDataNamesCurvesWithOrWithoutThePrefix) {
    const EnumInfo& info = DescribeEnum(Ease{});
    int value = -1;
    ASSERT_TRUE(info.ValueOf("EaseOutBack", value));
    EXPECT_EQ(static_cast<Ease>(value), Ease::OutBack);
    ASSERT_TRUE(info.ValueOf("InOutElastic", value));
    EXPECT_EQ(static_cast<Ease>(value), Ease::InOutElastic);
    ASSERT_TRUE(info.ValueOf("Punch", value));
    EXPECT_EQ(static_cast<Ease>(value), Ease::Punch);
    // Lookup takes both spellings, but the way back gives the prefixed one.
    EXPECT_EQ(*info.NameOf(static_cast<int>(Ease::InQuint)), "EaseInQuint");
    EXPECT_FALSE(info.ValueOf("EaseSideways", value));
}

}  // namespace bw
