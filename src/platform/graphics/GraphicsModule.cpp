/*
 * Ties the graphics component classes to string names in the shared ComponentRegistry, and hands
 * Statics one callback that resets the graphics state held in statics.
 */
#include "platform/graphics/GraphicsModule.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Statics.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ContactShadow.h"
#include "platform/graphics/DirectionalLight.h"
#include "platform/graphics/LayerMask.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/TextMesh.h"
#include "platform/graphics/TextureLibrary.h"

namespace bw {

void RegisterGraphicsModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the work below, so a repeated call returns early and does not add a second reset
    // callback.
    registered = true;
    auto& registry = ComponentRegistry::Instance();
    // The name is a literal separate from the type, so renaming a class leaves its registered name
    // as it was.
    registry.Register<Camera>("Camera");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<DirectionalLight>("DirectionalLight");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<TextMesh>("TextMesh");
    registry.Register<ContactShadow>("ContactShadow");
    // Captures nothing and works only through static calls. It leaves `registered` set, so calling
    // RegisterGraphicsModule after a reset still does nothing.
    Statics::RegisterReset([] {
        Screen::Reset();
        LayerMask::ResetNames();
        QualitySettings::Reset();
        RenderSettings::Reset();
        MeshLibrary::Clear();
        MaterialLibrary::Clear();
        TextureLibrary::Clear();
    });
}

}  // namespace bw
