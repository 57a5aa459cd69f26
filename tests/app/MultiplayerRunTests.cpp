/*
 * Checks how MultiplayerRun::ViewsAgree compares the result screens that two clients of one room
 * have shown. TwoViews builds a pair of views that are equal apart from whose view it is and the
 * screens passed in, so a disagreement can come only from the screens. Line, Lines, ScreenOf and
 * Screens build those from the inside out: a line, a list of lines, a screen with its round, and a
 * client's list of screens. Each case then says whether the two lists should count as agreeing.
 */
#include "MultiplayerRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace bw::test {
namespace {

// Two clients' views of one room that agree on everything but the result screens given.
nlohmann::json TwoViews(const nlohmann::json& resultsOfA, const nlohmann::json& resultsOfB) {
    const nlohmann::json pets = {{"ann", {{"pet", "Dog"}, {"position", {0, 0, 0}}}},
                                 {"bo", {{"pet", "Cat"}, {"position", {1, 0, 0}}}}};
    nlohmann::json views = nlohmann::json::array();
    // Both views share the same pets object, so positions match exactly and the tolerance passed
    // to ViewsAgree plays no part in the outcome.
    for (const auto& [you, results] : {std::pair{"ann", resultsOfA}, std::pair{"bo", resultsOfB}}) {
        views.push_back({{"state", "in the room"},
                         {"room", "R"},
                         {"players", {"ann", "bo"}},
                         {"master", "ann"},
                         {"you", you},
                         {"properties", nlohmann::json::object()},
                         {"player_properties", nlohmann::json::object()},
                         {"pets", pets},
                         {"results", results}});
    }
    return views;
}

nlohmann::json ScreenOf(double round, const nlohmann::json& entries) {
    // The shown text differs between clients (each marks its own line); only the entries are compared.
    static int shown = 0;
    // The counter gives each call its own text, so even two screens built from the same entries
    // differ in "list". The case with the same entries would fail if that text were compared.
    return {{"round", round}, {"list", "shown text " + std::to_string(++shown)}, {"entries", entries}};
}

// A client's result screens in the order it showed them, and one screen's lines (a braced list of one json value
// would be that value, not a list).
template <class... Screen> nlohmann::json Screens(const Screen&... screens) {
    return nlohmann::json::array({screens...});
}
template <class... Line> nlohmann::json Lines(const Line&... lines) { return nlohmann::json::array({lines...}); }

nlohmann::json Line(const std::string& name, int score) { return {{"name", name}, {"score", score}}; }

TEST(MultiplayerRun, ResultScreensAgreeOnTheirEntriesAndAllowTheRaceOfAPlayerStillJoining) {
    const nlohmann::json ranked = Lines(Line("ann", 30), Line("bo", 10));
    struct Case {
        const char* what;
        nlohmann::json a, b;
        bool agree;
    };
    // An empty name or a missing line is accepted, because a client may not know a player yet, but
    // a different score or order is not. Screens are paired by round number: round 1 against round
    // 2 has nothing to compare and agrees. In the last case round 1 matches and only round 2
    // differs, so stopping after the first shared round would miss it.
    const Case cases[] = {
        {"the same entries", Screens(ScreenOf(1, ranked)), Screens(ScreenOf(1, ranked)), true},
        {"another score", Screens(ScreenOf(1, ranked)), Screens(ScreenOf(1, Lines(Line("ann", 30), Line("bo", 20)))),
         false},
        {"another order", Screens(ScreenOf(1, ranked)), Screens(ScreenOf(1, Lines(Line("bo", 10), Line("ann", 30)))),
         false},
        {"a player whose name has not arrived yet", Screens(ScreenOf(1, ranked)),
         Screens(ScreenOf(1, Lines(Line("ann", 30), Line("", 10)))), true},
        {"a player one client has not heard of yet", Screens(ScreenOf(1, ranked)),
         Screens(ScreenOf(1, Lines(Line("ann", 30)))), true},
        {"different rounds are not compared", Screens(ScreenOf(1, ranked)), Screens(ScreenOf(2, Lines(Line("bo", 10)))),
         true},
        {"a later round differs", Screens(ScreenOf(1, ranked), ScreenOf(2, ranked)),
         Screens(ScreenOf(1, ranked), ScreenOf(2, Lines(Line("ann", 0), Line("bo", 0)))), false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(MultiplayerRun::ViewsAgree(TwoViews(c.a, c.b), 0.25, why), c.agree) << c.what << ": " << why;
        if (!c.agree) {
            // The reason must name the score list, otherwise a case could pass because some other
            // part of the views was found to differ.
            EXPECT_NE(why.find("score list"), std::string::npos) << c.what << ": " << why;
        }
    }
}

}  // namespace
}  // namespace bw::test
