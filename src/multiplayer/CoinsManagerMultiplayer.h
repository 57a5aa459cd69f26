#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string_view>

namespace bw {

// The coin and diamond counter of the owned networked pet (it adds this to itself): the same balances as the
// single-player game, shown on the multiplayer HUD.
class CoinsManagerMultiplayer : public Component {
  public:
    static constexpr std::string_view CoinsPrefsKey = "CoinsPrefsKey";
    static constexpr std::string_view DiamondsPrefsKey = "DiamondsPrefsKey";
    static constexpr std::string_view initialFreeCoinsGivenKey = "initialFreeCoinsGivenKey";
    static constexpr std::string_view CoinsLabelName = "CoinsLabel";
    static constexpr std::string_view DiamondsLabelName = "DiamondsLabel";

    void UpdateCoinsUI();
    void AddCoins(int numCoins, bool updateCoinsUI);
    void AddDiamonds(bool updateCoinsUI);

    void OnStart() override;

    static void Describe(ClassInfo<CoinsManagerMultiplayer>& c);
};

}  // namespace bw
