/*
 * Walks through each pair of pet and accessory, poses it, waits for it to be drawn and saves the
 * frame as a PNG. OnStart decides whether this run can capture at all and starts the routine,
 * which spreads the work over many frames. Without a renderer the routine still goes through the
 * pairs and finishes, but writes nothing.
 */
#include "frontend/PetScreenshotCreator.h"

#include "frontend/WearItems.h"
#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/graphics/ScreenCapture.h"

#include <system_error>

namespace bw {

namespace {
const glm::vec3 cOutOfView{100.0f, 100.0f, 100.0f};
}

std::filesystem::path PetScreenshotCreator::IconPath(std::string_view folder, std::string_view pet,
                                                     std::string_view accessory) {
    std::string file(pet);
    file += '_';
    file += accessory;
    file += ".png";
    return std::filesystem::path(std::string(folder)) / file;
}

void PetScreenshotCreator::OnStart() {
    GraphicsSystem* graphics = GetEngine().GetSubsystem<GraphicsSystem>();
    const bool capture = graphics && graphics->RendersFrames();
    if (!capture) {
        Log::Info("PetScreenshotCreator: no renderer in this run, so no icons are written (run it in a window)");
    } else {
        std::error_code ec;
        // An existing folder is no error here, so a repeated run can write into the same place.
        std::filesystem::create_directories(OutputFolder, ec);
        if (ec) {
            Log::Warning("PetScreenshotCreator: cannot make the folder " + OutputFolder + ": " + ec.message());
            return;
        }
    }
    StartRoutine(CreateIcons(capture));
}

Routine PetScreenshotCreator::CreateIcons(bool capture) {
    SceneObject* sit = PetSitPoint.Get();
    for (const Ref<SceneObject>& petRef : Pets) {
        SceneObject* pet = petRef.Get();
        // Without a sit point all pets are skipped, and the routine ends with no icons.
        if (!pet || !sit) continue;
        pet->SetActive(true);
        pet->SetParent(sit, false);
        pet->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        SceneObject* holder = pet->FindChild("WearItems");
        WearItems* wear = holder ? holder->GetComponent<WearItems>() : nullptr;
        wearItems = wear ? Ref<WearItems>(*wear) : Ref<WearItems>();
        if (wear) {
            // The wear points belong to the pet, so they are looked up for each one before the
            // first accessory is put on.
            wear->WearHatPoint = pet->FindChild("HatPoint");
            wear->WearGlassesPoint = pet->FindChild("GlassesPoint");
            wear->WearMoustachePoint = pet->FindChild("MoustachePoint");
        }
        for (const Ref<SceneObject>& accessoryRef : Accessories) {
            SceneObject* accessory = accessoryRef.Get();
            if (!accessory) continue;
            accessory->SetActive(true);
            // A pet without WearItems is still captured, though nothing puts the accessory on it.
            if (wear) wear->StartMenuWearItem(*accessory);
            // Two frames: one to draw the pair, one for the renderer to hand that frame over.
            co_await NextFrame();
            co_await NextFrame();
            if (capture) {
                const std::filesystem::path file = IconPath(OutputFolder, pet->Name(), accessory->Name());
                const Status written = ScreenCapture::CaptureToPng(file);
                if (written) {
                    // Holds only files that were really written, so the closing count leaves out
                    // failed captures.
                    mWritten.push_back(file);
                    Log::Info("Icon " + file.string());
                } else {
                    Log::Warning("Icon " + file.string() + ": " + written.Error());
                }
            }
            // Sets the least time a run takes: 4 pets with 3 accessories make 12 pairs, so 3
            // seconds of waiting besides the 24 frames.
            co_await WaitSeconds(0.25f);
            // Moved away rather than switched off, so that it stays out of the next picture; the
            // pet gets the same treatment after its last accessory.
            accessory->GetTransform().SetLocalPosition(cOutOfView);
        }
        pet->GetTransform().SetLocalPosition(cOutOfView);
    }
    // Set once the last pair is through, and before the engine may be told to quit.
    mDone = true;
    Log::Info("PetScreenshotCreator: " + std::to_string(mWritten.size()) + " icons written");
    if (QuitWhenDone) GetEngine().Quit();
}

void PetScreenshotCreator::Describe(ClassInfo<PetScreenshotCreator>& c) {
    c.Field("Pets", &PetScreenshotCreator::Pets);
    c.Field("Accessories", &PetScreenshotCreator::Accessories);
    c.Field("PetSitPoint", &PetScreenshotCreator::PetSitPoint);
    c.Field("OutputFolder", &PetScreenshotCreator::OutputFolder);
    c.Field("QuitWhenDone", &PetScreenshotCreator::QuitWhenDone);
}

}  // namespace bw
