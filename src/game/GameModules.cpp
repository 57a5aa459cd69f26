#include "game/GameModules.h"

#include "game/StaticNavGeometry.h"

#include "characters/CharactersModule.h"
#include "frontend/FrontendModule.h"
#include "interactions/InteractionsModule.h"
#include "interactions/ItemExchangeInteractionsModule.h"
#include "interactions/MoveInteractionsModule.h"
#include "interactions/ObjectEffectInteractionsModule.h"
#include "interactions/TravelInteractionsModule.h"
#include "level/LevelModule.h"
#include "modes/ModesModule.h"
#include "multiplayer/MultiplayerModule.h"
#include "pet/PetCamerasModule.h"
#include "pet/PetModule.h"
#include "platform/anim/AnimModule.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/effects/EffectsModule.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavModule.h"
#include "platform/paths/PathsModule.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/room/RoomModule.h"
#include "platform/room/RoomService.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneModule.h"
#include "platform/services/PlatformServicesModule.h"
#include "platform/store/StoreCommitter.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiModule.h"
#include "services/ServicesModule.h"

namespace bw {

namespace {

// A tap or drag on the world picks the first collider under the pointer through the main camera, unless the UI
// took the pointer.
SceneObject* PickThroughMainCamera(glm::vec2 screenPosition) {
    Camera* camera = Camera::Main();
    Engine* engine = Engine::CurrentOrNull();
    PhysicsWorld* world = engine ? engine->GetSubsystem<PhysicsWorld>() : nullptr;
    if (!camera || !world) return nullptr;
    Collider* hit = world->PickCollider(camera->ScreenPointToRay(screenPosition.x, screenPosition.y));
    return hit ? &hit->Object() : nullptr;
}

}  // namespace

void RegisterAllModules() {
    static const bool navProvider = (NavMeshSystem::AddGeometryProvider(AddStaticColliders), true);
    (void)navProvider;

    RegisterSceneModule();
    RegisterInputModule();
    RegisterUiModule();
    RegisterPhysicsModule();
    RegisterNavModule();
    RegisterTweenModule();
    RegisterAnimModule();
    RegisterCameraModule();
    RegisterGraphicsModule();
    RegisterAudioModule();
    RegisterPathsModule();
    RegisterEffectsModule();
    RegisterPlatformServicesModule();
    RegisterRoomModule();

    RegisterLevelModule();
    RegisterFrontendModule();
    RegisterPetModule();
    RegisterPetCamerasModule();
    RegisterInteractionsModule();
    RegisterObjectEffectInteractionsModule();
    RegisterMoveInteractionsModule();
    RegisterTravelInteractionsModule();
    RegisterServicesModule();
    RegisterItemExchangeInteractionsModule();
    RegisterCharactersModule();
    RegisterModesModule();
    RegisterMultiplayerModule();
}

// Hooks run in the order added: input first (the UI reads this frame's pointers), physics before the animated
// systems, the camera director before graphics takes its snapshot, the store's commit last so values written by
// any other end-of-frame hook land in the same commit.
void InstallEngineServices(Engine& engine) {
    Input& input = engine.AddSubsystem<Input>();
    // What keys and gamepad controls do is content; a bad file leaves them doing nothing and says where.
    auto bindings = InputBindings::Load(ContentPaths::Resolve("input/bindings.txt").string());
    if (bindings) {
        input.SetBindings(std::move(bindings.Value()));
    } else {
        Log::Error(bindings.Error());
        input.SetBindingsProblem(bindings.Error());
    }
    engine.AddSubsystem<RoomService>();  // the room's messages arrive with this frame's input
    UISystem::AddTo(engine);
    input.SetPicker(UISystem::GuardPicker(PickThroughMainCamera));
    engine.AddSubsystem<PhysicsWorld>();
    engine.AddSubsystem<NavMeshSystem>();
    engine.AddSubsystem<TweenSystem>();
    engine.AddSubsystem<AnimationSystem>();
    engine.AddSubsystem<CameraDirector>();
    engine.AddSubsystem<GraphicsSystem>();
    engine.AddSubsystem<AudioMixer>();
    InstallContentScenes(engine);
    engine.AddSubsystem<StoreCommitter>();
}

}  // namespace bw
