/*
 * Ties each front-end component class to the string it is registered under, then hands over the
 * functions that reset the statics of three of those classes. It has to run before anything asks
 * the registry for these names.
 */
#include "frontend/FrontendModule.h"

#include "frontend/AnimalHeadImage.h"
#include "frontend/BuildMarkers.h"
#include "frontend/ButtonBounce.h"
#include "frontend/CarouselPortrait.h"
#include "frontend/ClickSound.h"
#include "frontend/DisableMobileContent.h"
#include "frontend/Localisation.h"
#include "frontend/MapItemClick.h"
#include "frontend/PetScreenshotCreator.h"
#include "frontend/StartSceneUI.h"
#include "frontend/StartUI.h"
#include "frontend/TurnTable.h"
#include "frontend/WearItems.h"
#include "platform/core/Statics.h"

namespace bw {

void RegisterFrontendModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the registering starts, so a second call returns at once and neither the classes
    // nor the resets go in twice.
    registered = true;
    ComponentRegistry& r = ComponentRegistry::Instance();
    // The string is a literal of its own, so renaming a class does not rename its registration. A
    // new front-end component needs its own line here.
    r.Register<WearItems>("WearItems");
    r.Register<StartUI>("StartUI");
    r.Register<ButtonBounce>("ButtonBounce");
    r.Register<ClickSound>("ClickSound");
    r.Register<MapItemClick>("MapItemClick");
    r.Register<StartSceneUI>("StartSceneUI");
    r.Register<DisableMobileContent>("DisableMobileContent");
    r.Register<TurnTable>("TurnTable");
    r.Register<AnimalHeadImage>("AnimalHeadImage");
    r.Register<PetScreenshotCreator>("PetScreenshotCreator");
    r.Register<LocalizedText>("LocalizedText");
    r.Register<CarouselPortrait>("CarouselPortrait");
    r.Register<HideByEnv>("HideByEnv");
    r.Register<HideForNonAmazonUnderground>("HideForNonAmazonUnderground");
    r.Register<HideNotAmazonUnderground>("HideNotAmazonUnderground");
    r.Register<HideForNotTovrin>("HideForNotTovrin");
    r.Register<HideForNotXmas>("HideForNotXmas");
    r.Register<HideForTovrinAndroid>("HideForTovrinAndroid");
    r.Register<HideForAmazonAppstore>("HideForAmazonAppstore");
    r.Register<HideForAmazonUnderground>("HideForAmazonUnderground");
    r.Register<HideForTovrin>("HideForTovrin");
    r.Register<ShowForTovrin>("ShowForTovrin");
    r.Register<AltTextForTovrin>("AltTextForTovrin");
    // Passes the functions themselves; none of them is called here.
    Statics::RegisterReset(&StartUI::ResetStatics);
    Statics::RegisterReset(&WearItems::ResetStatics);
    Statics::RegisterReset(&StartSceneUI::ResetStatics);
}

}  // namespace bw
