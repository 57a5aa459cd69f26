#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"

#include <glm/glm.hpp>

#include <vector>

namespace bw {

// Where new particles appear and which way they fly. Point and Sphere throw them in every direction (Sphere
// from anywhere inside ShapeRadius); Cone from a disc of ShapeRadius along the object's forward axis, spread by
// ConeAngle; Box from anywhere inside BoxSize, along forward.
enum class ParticleShape { Point, Sphere, Cone, Box };
const EnumInfo& DescribeEnum(ParticleShape);

struct ParticleBurst {
    float Time = 0;  // seconds into each cycle
    int Count = 10;
    static void Describe(RecordInfo<ParticleBurst>& r) {
        r.Field("Time", &ParticleBurst::Time);
        r.Field("Count", &ParticleBurst::Count);
    }
};

// One live particle, in world space: what a renderer draws as a camera-facing quad.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

// A CPU particle emitter. While playing it emits Rate particles a second plus its bursts, for Duration seconds
// (again and again with Loop); each particle lives Lifetime seconds, falls with the scene's gravity times
// GravityModifier, and goes from StartSize/StartColor to EndSize/EndColor over its life. At most MaxParticles
// live at once. With Seed other than 0 the same settings give the same particles on every run; with 0 the seed
// comes from the engine's random at creation. Simulated in OnFrame with game time.
class ParticleSystem : public Component {
  public:
    bool PlayOnCreate = true;
    bool Loop = true;
    float Duration = 5;
    float Rate = 10;
    std::vector<ParticleBurst> Bursts;
    float Lifetime = 5;
    float StartSpeed = 5;
    float StartSize = 1;
    float EndSize = 1;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f};
    float GravityModifier = 0;
    int MaxParticles = 1000;
    ParticleShape Shape = ParticleShape::Cone;
    float ShapeRadius = 1;
    float ConeAngle = 25;
    glm::vec3 BoxSize{1.0f};
    int Seed = 0;

    static void Describe(ClassInfo<ParticleSystem>& c);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // Starts emitting from the start of a cycle; does nothing while playing.
    void Play();
    // Stops emitting; live particles run out their lives.
    void Stop();
    void Clear() { mParticles.clear(); }
    void StopAndClear();
    void Emit(int count);
    bool IsPlaying() const { return mPlaying; }
    // Playing, or particles still alive.
    bool IsAlive() const { return mPlaying || !mParticles.empty(); }

    // Advances by `deltaTime` seconds: ages and moves live particles, then emits.
    void Simulate(float deltaTime);
    const std::vector<Particle>& Particles() const { return mParticles; }
    size_t ParticleCount() const { return mParticles.size(); }
    float CycleTime() const { return mTime; }

  private:
    void EmitBursts(float from, float to, bool includeFrom);
    void EmitOne();

    Random mRandom;
    std::vector<Particle> mParticles;
    float mTime = 0;
    float mAccumulator = 0;
    bool mPlaying = false;
    bool mFresh = false;
};

}  // namespace bw
