#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>
#include <string_view>

namespace bw {

// The portrait beside a carousel arrow of the start menu: what that arrow brings in. On the pet carousel it is
// the neighbouring pet wearing the chosen accessory, on the accessory carousel the chosen pet wearing the
// neighbouring accessory, read from the icons the portrait scene wrote (scripts/make-portraits copies them to
// content/textures/portraits/<pet>_<accessory>.png). The Image on the same object shows it; without an icon for
// that pair, or without a menu, the image hides.
class CarouselPortrait : public Component {
  public:
    static constexpr std::string_view DefaultFolder = "textures/portraits";

    bool Accessories = false;  // the accessory carousel's arrow, else the pet carousel's
    int Step = 1;              // +1 beside the next arrow, -1 beside the previous one
    std::string Folder = std::string(DefaultFolder);

    void OnLateFrame() override;

    // "<folder>/<pet>_<accessory>.png"
    static std::string IconPath(std::string_view folder, std::string_view pet, std::string_view accessory);
    // The icon the portrait shows now, or empty when it hides.
    const std::string& Shown() const { return mShown; }

    static void Describe(ClassInfo<CarouselPortrait>& c);

  private:
    std::string mWanted;  // the last icon asked for, so the file is looked for once per change
    std::string mShown;
};

}  // namespace bw
