/*
 * Passes argument lists to RunnerOptions::Parse and checks the fields it fills or the error it
 * returns. The first test covers both ways to give a value, "--name value" and "--name=value", and
 * the defaults of an empty list. The others check that the help text names the options and that
 * bad or conflicting arguments are refused with a message that quotes the culprit.
 */
#include "RunnerOptions.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(RunnerOptions, ReadsEveryOptionAndSecondsBecomeFramesAt60Hz) {
    // 2.5 seconds at 60 frames a second give the 150 frames expected below. --watch may be
    // repeated and keeps the names in the order given. The --hide-log text ends in a space, which
    // must survive unchanged.
    auto o = RunnerOptions::Parse({"--headless", "--scene", "Park", "--seconds", "2.5", "--input", "a.input", "--seed",
                                   "42", "--report", "out.json", "--data-dir", "/tmp", "--watch", "CharController",
                                   "--watch", "Coin1", "--hide-log", "w/h : "});
    ASSERT_TRUE(o) << o.Error();
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Park");
    EXPECT_EQ(o->frames, 150);
    EXPECT_EQ(o->inputFile, "a.input");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->report, "out.json");
    EXPECT_EQ(o->dataDir, "/tmp");
    EXPECT_EQ(o->watch, (std::vector<std::string>{"CharController", "Coin1"}));
    EXPECT_EQ(o->hideLog, (std::vector<std::string>{"w/h : "}));
    EXPECT_FALSE(o->noInput);
    auto quiet = RunnerOptions::Parse({"--no-input"});
    ASSERT_TRUE(quiet);
    EXPECT_TRUE(quiet->noInput);

    // Both spellings of a value, and the window's options.
    auto equals = RunnerOptions::Parse(
        {"--data-dir=/tmp/saves", "--frames=30", "--size", "720x1280", "--screenshot", "shot.png"});
    ASSERT_TRUE(equals) << equals.Error();
    EXPECT_EQ(equals->dataDir, "/tmp/saves");
    EXPECT_EQ(equals->frames, 30);
    // framesGiven tells an explicit frame count from the default, which the value of frames alone
    // could not show if both were the same number.
    EXPECT_TRUE(equals->framesGiven);
    EXPECT_EQ(equals->width, 720);
    EXPECT_EQ(equals->height, 1280);
    EXPECT_EQ(equals->screenshot, "shot.png");

    auto defaults = RunnerOptions::Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->frames, RunnerOptions::cDefaultFrames);
    EXPECT_EQ(defaults->report, "-");
    EXPECT_TRUE(defaults->scene.empty());
    EXPECT_FALSE(defaults->framesGiven);
}

TEST(RunnerOptions, HelpDescribesEveryOption) {
    // --help is last and follows a valid option, so it must be found anywhere in the list and not
    // only as the first argument.
    auto help = RunnerOptions::Parse({"--scene", "Park", "--help"});
    ASSERT_TRUE(help) << help.Error();
    EXPECT_TRUE(help->help);
    const std::string text = RunnerOptions::Help();
    // This list is kept by hand. An option added to the parser is checked for its help only once
    // it is added here too.
    for (const char* option : {"--headless", "--scene", "--frames", "--seconds", "--input", "--no-input", "--seed",
                               "--report", "--data-dir", "--watch", "--hide-log", "--size", "--screenshot", "--help"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
}

TEST(RunnerOptions, BadArgumentsAreErrorsNamingThem) {
    // "--frames -3" must fail as a bad number and not as a missing value, so a word that starts
    // with a dash is still taken as the value. --watch takes one name, which leaves "B" as a stray
    // argument. An empty value after "=" counts as missing. "10x10" has the right form and is
    // still refused, with the same message as "800".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fast"}, "unknown argument \"--fast\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames: expected a whole number"},
        {{"--frames", "-3"}, "--frames: expected a whole number"},
        {{"--seconds", "x"}, "--seconds: expected a number"},
        {{"--frames", "5", "--seconds", "1"}, "not both"},
        {{"--seed", "1.5"}, "--seed: expected a whole number"},
        {{"--scene"}, "--scene needs a value"},
        {{"--watch"}, "--watch needs a value"},
        {{"--watch", "A", "B"}, "unknown argument \"B\""},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--frames=3", "--frames=4"}, "--frames was given more than once"},
        {{"--size", "10x10"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "800"}, "--size: expected WIDTHxHEIGHT"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--input", "a.input", "--no-input"}, "--input or --no-input, not both"},
    };
    for (const auto& [args, error] : cases) {
        auto o = RunnerOptions::Parse(args);
        // args[0] needs a list that is not empty, so each case must have at least one argument. An
        // empty list could not stand here anyway, since it parses as the defaults.
        ASSERT_FALSE(o) << args[0];
        EXPECT_NE(o.Error().find(error), std::string::npos) << o.Error();
    }
}

}  // namespace
}  // namespace bw
