/*
 * Defines components whose Describe functions tie the names used in scene data to members and
 * operations. RegisterSceneTestComponents enters the classes in the shared ComponentRegistry under
 * the names that "type" entries use. ScenePet carries the data, SceneToy and SceneBall are targets
 * for its references and calls, SceneRecorder logs its life cycle to Events(), and ScenePicky can
 * reject its own values.
 */
#pragma once

// Components for the scene loader's tests, fuzzer and benchmark: together their fields cover every kind of
// value scene data can hold. Header-only so the fuzz build (without GoogleTest) can use it too.

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace bw::scenetest {

// What the recording components saw, in order: "create A", "enable A", "start A".
inline std::vector<std::string>& Events() {
    // An inline function's static is one object for the whole program, so every test file sees the
    // same list. Nothing here empties it.
    static std::vector<std::string> events;
    return events;
}

enum class Mood { Calm, Happy, Grumpy };

// The argument's value is ignored; its type selects the overload.
inline const EnumInfo& DescribeEnum(Mood) {
    // The numbers repeat the enumerators' implicit values, so a change to the order of Mood has to
    // be made here too.
    static const EnumInfo info{"Mood", {{"Calm", 0}, {"Happy", 1}, {"Grumpy", 2}}};
    return info;
}

// A plain record, not a component. Its Ref puts a reference one level down inside another
// component's field.
struct Waypoint {
    glm::vec3 Position{0.0f};
    float Wait = 0;
    Ref<SceneObject> Marker;

    static void Describe(RecordInfo<Waypoint>& r) {
        r.Field("Position", &Waypoint::Position);
        r.Field("Wait", &Waypoint::Wait);
        r.Field("Marker", &Waypoint::Marker);
    }
};

// Only Squeak is described as a field. The other members are run-time state that the operations
// change, which lets a test see that a binding was called.
class SceneToy : public Component {
  public:
    float Squeak = 0;
    int Squeezes = 0;
    float Volume = 1;
    std::string Label;

    void Squeeze() { ++Squeezes; }
    void SetVolume(float volume) { Volume = volume; }
    void Rename(std::string label) { Label = std::move(label); }

    static void Describe(ClassInfo<SceneToy>& c) {
        c.Field("Squeak", &SceneToy::Squeak);
        c.Operation("Squeeze", &SceneToy::Squeeze);
        c.Operation("SetVolume", &SceneToy::SetVolume);
        c.Operation("Rename", &SceneToy::Rename);
    }
};

class SceneBall : public SceneToy {
  public:
    float Bounce = 0;
    static void Describe(ClassInfo<SceneBall>& c) {
        // Squeak is not listed again below, since Base names the class that describes it.
        c.Base<SceneToy>();
        c.Field("Bounce", &SceneBall::Bounce);
    }
};

// One field of every kind.
class ScenePet : public Component {
  public:
    // The defaults from here on differ from what AllKinds.json gives, so a field the loader
    // skipped fails its check.
    bool Hungry = false;
    int Level = 0;
    int8_t Small = 0;
    uint16_t Medium = 0;
    float Speed = 1;
    double Precise = 0;
    std::string Nick;
    Mood Feeling = Mood::Calm;
    glm::vec2 Size{0.0f};
    glm::vec3 Home{0.0f};
    glm::vec4 Tint{1.0f};
    // glm's constructor takes w first, so this is the identity; scene data lists the same rotation
    // as [0, 0, 0, 1].
    glm::quat Facing{1, 0, 0, 0};
    Ref<SceneObject> Friend;
    Ref<SceneToy> FavouriteToy;
    Ref<SceneBall> Ball;
    CallBinding OnPet;
    std::vector<float> Weights;
    std::vector<Ref<SceneObject>> Pack;
    std::vector<Waypoint> Route;
    Waypoint Spot;
    std::vector<std::vector<int>> Grid;

    // A new member needs an entry here as well, under the exact key that scene files use.
    static void Describe(ClassInfo<ScenePet>& c) {
        c.Field("Hungry", &ScenePet::Hungry);
        c.Field("Level", &ScenePet::Level);
        c.Field("Small", &ScenePet::Small);
        c.Field("Medium", &ScenePet::Medium);
        c.Field("Speed", &ScenePet::Speed);
        c.Field("Precise", &ScenePet::Precise);
        c.Field("Nick", &ScenePet::Nick);
        c.Field("Feeling", &ScenePet::Feeling);
        c.Field("Size", &ScenePet::Size);
        c.Field("Home", &ScenePet::Home);
        c.Field("Tint", &ScenePet::Tint);
        c.Field("Facing", &ScenePet::Facing);
        c.Field("Friend", &ScenePet::Friend);
        c.Field("FavouriteToy", &ScenePet::FavouriteToy);
        c.Field("Ball", &ScenePet::Ball);
        c.Field("OnPet", &ScenePet::OnPet);
        c.Field("Weights", &ScenePet::Weights);
        c.Field("Pack", &ScenePet::Pack);
        c.Field("Route", &ScenePet::Route);
        c.Field("Spot", &ScenePet::Spot);
        c.Field("Grid", &ScenePet::Grid);
    }
};

// Records its creation, enable and start steps.
class SceneRecorder : public Component {
  public:
    void OnCreate() override { Events().push_back("create " + Name()); }
    void OnEnable() override { Events().push_back("enable " + Name()); }
    void OnStart() override { Events().push_back("start " + Name()); }
    void OnDisable() override { Events().push_back("disable " + Name()); }
    // Counts without logging, so the number of frames run does not disturb exact comparisons of
    // Events().
    void OnFrame() override { ++Frames; }
    int Frames = 0;
    static void Describe(ClassInfo<SceneRecorder>&) {}
};

// Refuses a range whose ends are swapped.
class ScenePicky : public Component {
  public:
    int Min = 0;
    int Max = 0;
    Status Validate() const override {
        // Equal ends pass, and so do the defaults 0 and 0. Setting only Min to 1 fails, because
        // Max is still 0.
        if (Min > Max) return Status::Failure("Min must not exceed Max");
        return {};
    }
    static void Describe(ClassInfo<ScenePicky>& c) {
        c.Field("Min", &ScenePicky::Min);
        c.Field("Max", &ScenePicky::Max);
    }
};

// The strings are what scene files name in "type", so renaming one means changing the content that
// uses it.
inline void RegisterSceneTestComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<SceneToy>("SceneToy");
    registry.Register<SceneBall>("SceneBall");
    registry.Register<ScenePet>("ScenePet");
    registry.Register<SceneRecorder>("SceneRecorder");
    registry.Register<ScenePicky>("ScenePicky");
}

}  // namespace bw::scenetest
