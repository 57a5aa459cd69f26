/*
 * Makes the UI components known to the component registry by name, and hooks the UI into two
 * shared services: pressing objects by name and resetting static state. It has to run before
 * anything looks these components up by name.
 */
#include "platform/ui/UiModule.h"

#include "platform/core/Statics.h"
#include "platform/input/ButtonPressers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CountingText.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WorldAnchor.h"

namespace bw {

void RegisterUiModule() {
    // The flag lives as long as the process, so later calls return at once and neither the presser
    // nor the reset is added twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Canvas>("Canvas");
    registry.Register<UIRect>("UIRect");
    registry.Register<Text>("Text");
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<InputField>("InputField");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<Outline>("Outline");
    registry.Register<CountingText>("CountingText");
    registry.Register<WorldAnchor>("WorldAnchor");
    registry.Register<PortraitRect>("PortraitRect");
    ButtonPressers::Register("ui.Selectable", [](SceneObject& object, bool down) {
        // False reports that this object is not a UI control; true claims it, even when the
        // control is not interactable.
        if (!object.GetComponent<Selectable>()) return false;
        // The whole action happens on the down half, so the release is accepted but does nothing.
        if (down) {
            const Status pressed = UISystem::PressControl(object);
            if (!pressed) Log::Warning(pressed.Error());
        }
        return true;
    });
    Statics::RegisterReset([] { Canvas::SetDefaultScreenSize(Canvas::cDefaultScreenSize); });
}

}  // namespace bw
