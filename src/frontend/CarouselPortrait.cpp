/*
 * Works out each frame which icon belongs beside the arrow, from the start menu's current pet and
 * accessory, and touches the image only when that answer changes. One of the two carousels is read
 * at its current item and the other Step places on, as Accessories decides. An empty path stands
 * for nothing to show.
 */
#include "frontend/CarouselPortrait.h"

#include "frontend/StartUI.h"
#include "platform/scene/ContentPaths.h"
#include "platform/ui/Image.h"

#include <filesystem>

namespace bw {

namespace {

// The item `step` places away from `index`, wrapping around as the carousel does; null when there is none.
const SceneObject* Neighbour(const std::vector<Ref<SceneObject>>& items, int index, int step) {
    const int count = static_cast<int>(items.size());
    if (count == 0) return nullptr;
    if (index < 0 || index >= count) index = 0;
    // Adding count before the second % keeps a backward step in range: with 5 items, index 0 and
    // step -1, -1 % 5 is -1, plus 5 is 4, the last item.
    const int at = ((index + step) % count + count) % count;
    return items[static_cast<size_t>(at)].Get();
}

const SceneObject* At(const std::vector<Ref<SceneObject>>& items, int index) { return Neighbour(items, index, 0); }

}  // namespace

std::string CarouselPortrait::IconPath(std::string_view folder, std::string_view pet, std::string_view accessory) {
    return std::string(folder) + "/" + std::string(pet) + "_" + std::string(accessory) + ".png";
}

void CarouselPortrait::OnLateFrame() {
    Image* image = Object().GetComponent<Image>();
    if (!image) return;
    std::string wanted;
    if (const StartUI* menu = StartUI::Instance.Get()) {
        const SceneObject* pet =
            Accessories ? At(menu->Pets, menu->currentPetIndex) : Neighbour(menu->Pets, menu->currentPetIndex, Step);
        const SceneObject* accessory = Accessories ? Neighbour(menu->Accessories, menu->currentAccIndex, Step)
                                                   : At(menu->Accessories, menu->currentAccIndex);
        if (pet) wanted = IconPath(Folder, pet->Name(), accessory ? accessory->Name() : "None");
    }
    if (wanted == mWanted) return;
    // Stored before the file is looked for, so a missing icon is not searched for again each
    // frame; an icon written later shows up only after the selection changes.
    mWanted = wanted;
    std::error_code ec;
    const bool found = !wanted.empty() && ContentPaths::IsSafeRelative(wanted) &&
                       std::filesystem::is_regular_file(ContentPaths::Resolve(wanted), ec);
    mShown = found ? wanted : std::string();
    image->SetSprite(mShown);
    image->SetEnabled(found);
}

void CarouselPortrait::Describe(ClassInfo<CarouselPortrait>& c) {
    c.Field("Accessories", &CarouselPortrait::Accessories);
    c.Field("Step", &CarouselPortrait::Step);
    c.Field("Folder", &CarouselPortrait::Folder);
}

}  // namespace bw
