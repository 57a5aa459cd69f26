/*
 * Describes the score display's two fields and its one operation to the class registry; saving is
 * an empty hook.
 */
#include "services/Leaderboard.h"

namespace bw {

void Leaderboard::SaveScore(int /*score*/) {}

void Leaderboard::Describe(ClassInfo<Leaderboard>& c) {
    c.Field("userName", &Leaderboard::userName);
    c.Field("ScorePanel", &Leaderboard::ScorePanel);
    c.Operation("SaveScore", &Leaderboard::SaveScore);
}

}  // namespace bw
