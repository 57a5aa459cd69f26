#pragma once

namespace bw {

// The starting gift the start menu hands out in its start step. The amounts are the shop's statics
// (Shop.StartNumCoins, Shop.StartNumDiamonds); Shop aliases these.
class FirstFreeCurrency {
  public:
    static constexpr int StartNumCoins = 400;
    static constexpr int StartNumDiamonds = 5;

    // Gives the gift once: only while initialFreeCoinsGivenKey is false and both balances are 0. A player who
    // already holds any coin or diamond never gets it, and the flag stays false for them. True when given.
    static bool GiveIfDue();
};

}  // namespace bw
