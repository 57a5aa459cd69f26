"""The player root "CharController" with its pets, the level controller and the pet's controls; the sun, the camera
rig and the music."""
from .writer import add, comp, has, part, ref

PETS = [("Sammy", True), ("Whiskers", False), ("Tabby", False), ("Rex", False)]
START = [0.5, 0.02, 2.6]


def build_player(f, start=START):
    pet = f.obj("CharController", tag="Player", pos=start, comps=[
        {"type": "RigidBody", "mass": 1, "useGravity": False, "constraints": "FreezeRotation", "angularDrag": 5},
        {"type": "CapsuleCollider", "direction": "Z", "radius": 0.3, "height": 1.1, "center": [0, 0.32, 0]},
        {"type": "AudioSource", "Volume": 0.8}])
    f.obj("ActionTrigger", pet, comps=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.55,
                                        "center": [0, 0.4, -0.45]}])
    pets = []
    for name, active in PETS:
        if has("WearItems"):
            pets.append(f.obj(name, pet, template="pets/" + name, rot=[0, 180, 0], active=active))
        elif active:
            # Until the pet models' classes are in the runner: a plain stand-in of the default pet's size.
            stand_in = f.obj(name, pet, rot=[0, 180, 0])
            part(f, stand_in, "Body", "Capsule", "WoodLight", [0, 0.35, 0], [0.42, 0.3, 0.42], rot=[90, 0, 0])
            part(f, stand_in, "Head", "Sphere", "WoodLight", [0, 0.65, 0.42], [0.3, 0.28, 0.3])
            pets.append(stand_in)
    return pet, pets


def bind_player(f, pet, pets, roof, ui):
    """The level controller and the pet's movement and action components; `roof` may be None (outdoors)."""
    roof_field = {"Roof": ref(roof)} if roof else {}
    add(pet,
        comp("Game", Pets=[ref(p) for p in pets], **roof_field, GlassBreakAudioClip="GlassBreak",
             CeramicGlassClinkAudioClip="GlassClink", TinAudioClip="TinClank", ThudSounds=["Thud", "ThudSoft"],
             CoinCollectAudioClip="Coin", ActionButton=ref(ui["ActionButton"]), TutorialPanel=ref(ui["TutorialPanel"]),
             Joystick=ref(ui["Joystick"]), JumpButton=ref(ui["JumpButton"]), HitButton=ref(ui["HitButton"]),
             LevelCompleteBar=ref(ui["LevelCompleteBar"]), ScoreStarImage=ref(ui["ScoreStarImage"]),
             LevelUnlockedPanel=ref(ui["LevelUnlockedPanel"]), MinLevelUnlock=0.5, ScoreTextTemplate="ui/ScoreText",
             ScoreTextParent=ref(ui["ScoreTextParent"]), TotalScoreText=ref(ui["TotalScoreText"]),
             DiamondParticleTemplate="house/DiamondSparkle", InitialCameraPause=2),
        comp("RigidbodyFPSController", gravity=20, jumpHeight=1.3),
        comp("JoystickEventAnimator"),
        comp("HandleObjectAction", JumpButton=ref(ui["JumpButton"]), NumSecsDelayScratch=3, NumSecsDelayEat=3,
             NumSecSleep=4, NumSecSwitchOn=2, NumSecHit=2, NumSecJump=2, NumSecWaitTimeDetault=6,
             NumSecBuildTimeDefault=8))


def build_world_services(f, pet, start=START):
    f.obj("Sun", rot=[50, -35, 0], comps=[{"type": "DirectionalLight", "Color": [1.0, 0.94, 0.82, 1],
                                           "Intensity": 1.1, "Shadows": "Hard", "ShadowStrength": 0.6}])
    rig = f.obj("Multipurpose Camera Rig", pos=[start[0], 1.8, start[2] + 2.8], comps=[
        {"type": "FollowCamera", "Target": ref(pet), "Offset": [0, 1.7, 2.8], "OffsetInTargetSpace": True,
         "PositionDamping": 0.25, "RotationDamping": 0.2, "LookAtTarget": True, "LookAtOffset": [0, 0.5, 0]}])
    if has("DragMouseOrbit"):
        # Dragging in the middle of the screen orbits the pet; moving the joystick hands back to the follow camera.
        rig["components"] += [
            {"type": "DragMouseOrbit", "target": ref(pet), "distance": 3.3, "xSpeed": 1, "ySpeed": 2, "yMinLimit": -10,
             "yMaxLimit": 70, "distanceMin": 1.2, "distanceMax": 7, "smoothTime": 4},
            {"type": "ICCameraController", "maxXRatio": 0.3, "minXRatio": 0.3}]
    f.obj("Main Camera", rig, tag="MainCamera", comps=[
        {"type": "Camera", "FieldOfView": 60, "NearClip": 0.1, "FarClip": 1000, "ClearColor": [0.66, 0.82, 0.95, 1]}])
    f.obj("GameMusic", comps=[{"type": "AudioSource", "Clip": "GameMusic", "Loop": True, "Volume": 0.35}])
    # A soft blob under the pet; the ride and drive kinds hide it while the pet is carried.
    shadow = f.obj("ShadowFollow", pos=[start[0], 0, start[2]], comps=[comp("FollowPlayer")])
    part(f, shadow, "Blob", "Cylinder", "Shadow", [0, 0.015, 0], [0.7, 0.005, 0.9], shadows=False)

