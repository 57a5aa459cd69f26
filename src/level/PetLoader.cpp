/*
 * Turns a pet name and an accessory name into the visible pet. ChoosePet switches the scene's
 * models on or off by name; Dress finds the WearItems in a pet's subtree, gives it the attachment
 * points, loads the accessory and hands it over. Neither keeps state between calls.
 */
#include "level/PetLoader.h"

#include "frontend/WearItems.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/graphics/LayerMask.h"
#include "platform/scene/Instantiate.h"

#include <cctype>

namespace bw {

std::string PetLoader::Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so the char goes through
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

SceneObject* PetLoader::ChoosePet(const std::vector<Ref<SceneObject>>& pets, std::string_view petName) {
    const std::string wanted = Lower(petName);
    SceneObject* chosen = nullptr;
    // The loop does not stop at a match, because the remaining models still have to be switched
    // off.
    for (const Ref<SceneObject>& ref : pets) {
        SceneObject* pet = ref.Get();
        if (!pet) continue;
        if (Lower(pet->Name()) != wanted) {
            pet->SetActive(false);
        } else {
            pet->SetActive(true);
            chosen = pet;
        }
    }
    return chosen;
}

SceneObject* PetLoader::Dress(SceneObject& pet, std::string_view petName, std::string_view accessory) {
    if (accessory.empty() || Lower(accessory) == NoAccessory) return nullptr;
    Log::Info("CurrentAccessory : " + std::string(accessory));

    SceneObject* model = pet.FindChild(petName);
    SceneObject* holder = model ? model->FindChild("WearItems") : nullptr;
    WearItems* wear = holder ? holder->GetComponent<WearItems>() : nullptr;
    // One check covers a missing model, holder or component, since a null at any step carries down
    // the chain.
    if (!wear) {
        Log::Warning("The pet " + std::string(petName) + " has no WearItems; it goes without " +
                     std::string(accessory));
        return nullptr;
    }
    // Assigned before StartMenuWearItem runs, so that WearItems holds this model's points by then.
    wear->WearHatPoint = model->FindChild("HatPoint");
    wear->WearGlassesPoint = model->FindChild("GlassesPoint");
    wear->WearMoustachePoint = model->FindChild("MoustachePoint");

    std::string path(AccessoriesFolder);
    path += '/';
    path += accessory;
    Scene& scene = pet.GetScene();
    SceneObject* item = Instantiate(scene, path);
    if (!item) {
        Log::Warning("The accessory " + path + " could not be loaded; the pet goes without it");
        return nullptr;
    }
    // Matches any scene name that contains "Tutorial" in exactly this case.
    if (scene.Name().find("Tutorial") != std::string::npos) {
        const int layer = LayerMask::NameToLayer(NoLightLayer);
        item->SetLayer(layer);
        for (Transform* child : item->GetTransform().Children()) child->Object().SetLayer(layer);
    }
    wear->StartMenuWearItem(*item);
    return item;
}

}  // namespace bw
