#pragma once

#include "level/PrefsKeys.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>

#include <string_view>

namespace bw {

class Text;

// The scene's coin and diamond display, and the pickups' way into the balances: each change pays through
// IAPStoreManager, plays the level controller's coin sound and, when asked, refreshes the texts. The display is
// refreshed at the start step.
class CoinsManager : public Component {
  public:
    static constexpr std::string_view CoinsPrefsKey = PrefsKeys::CoinsPrefsKey;
    static constexpr std::string_view DiamondsPrefsKey = PrefsKeys::DiamondsPrefsKey;
    static constexpr std::string_view initialFreeCoinsGivenKey = PrefsKeys::initialFreeCoinsGivenKey;

    Ref<Text> CoinsText;
    Ref<Text> DiamondsText;

    void OnStart() override;

    // Each text that is set shows its balance as a plain number.
    void UpdateCoinsText();
    void AddCoins(int numCoins, bool updateCoinsUI);
    // One diamond, with the level controller's diamond effect at `position`.
    void AddDiamond(const glm::vec3& position, bool updateCoinsUI);
    void AddDiamond(bool updateCoinsUI);

    static void Describe(ClassInfo<CoinsManager>& c);

  private:
    void Collected(bool updateCoinsUI);
};

}  // namespace bw
