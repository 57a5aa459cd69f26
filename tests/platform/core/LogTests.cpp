/*
 * Checks how numbers are turned into text and how lines with a hidden prefix are kept out of the
 * log. Captured lines are read back from an object that collects them while it lives.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace bw {
namespace {

// The float 0.1f has to print as "0.1"; widened to double first, it would show as
// 0.10000000149011612. Negative zero loses its sign.
TEST(Log, NumbersPrintShortWithoutTrailingZeros) {
    const std::pair<float, const char*> floats[] = {{20.0f, "20"},
                                                    {2.5f, "2.5"},
                                                    {0.1f, "0.1"},
                                                    {-3.0f, "-3"},
                                                    {6.3245554f, "6.3245554"},
                                                    {0.0f, "0"},
                                                    {-0.0f, "0"},
                                                    {1e-7f, "1e-07"},
                                                    {std::numeric_limits<float>::infinity(), "inf"},
                                                    {std::numeric_limits<float>::quiet_NaN(), "nan"}};
    for (const auto& [value, text] : floats) EXPECT_EQ(Log::Number(value), text);
    EXPECT_EQ(Log::Number(0.1), "0.1");
    EXPECT_EQ(Log::Number(1.0 / 3.0), "0.3333333333333333");
}

TEST(Log, HiddenPrefixesAreNeitherEchoedNorCaptured) {
    LogCapture capture;
    Log::Hide("w/h : ");
    Log::Info("w/h : 3/2");
    Log::Info("the w/h : line is shown when it does not start a line");
    // Hidden prefixes belong to the log as a whole, not to the capture, so they are cleared before
    // the test ends.
    Log::ShowAll();
    Log::Info("w/h : 4/3");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "the w/h : line is shown when it does not start a line");
    EXPECT_EQ(capture.Lines()[1].text, "w/h : 4/3");
}

}  // namespace
}  // namespace bw
