/*
 * Emits, moves and retires particles on the CPU. Simulate first advances the live particles and
 * drops the expired ones, then walks the emission cycle, firing bursts and turning Rate into whole
 * particles. Both go through Emit, which applies the cap, and EmitOne, which places one particle
 * in world space. New particles therefore first move on the following call. Play only resets the
 * cycle state; nothing appears until Simulate runs.
 */
#include "platform/effects/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {
constexpr float cPi = 3.14159265358979f;

// An even height along z and an even angle around it cover the sphere evenly. The ring is the
// circle's radius at that height, 0.8 for z = 0.6; the max keeps rounding from giving a negative
// root.
glm::vec3 RandomDirection(Random& r) {
    const float z = r.Range(-1.0f, 1.0f);
    const float phi = r.Range(0.0f, 2.0f * cPi);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(phi), ring * std::sin(phi), z};
}
}  // namespace

const EnumInfo& DescribeEnum(ParticleShape) {
    static const EnumInfo info{"ParticleShape",
                               {{"Point", static_cast<int>(ParticleShape::Point)},
                                {"Sphere", static_cast<int>(ParticleShape::Sphere)},
                                {"Cone", static_cast<int>(ParticleShape::Cone)},
                                {"Box", static_cast<int>(ParticleShape::Box)}}};
    return info;
}

void ParticleSystem::Describe(ClassInfo<ParticleSystem>& c) {
    c.Field("PlayOnCreate", &ParticleSystem::PlayOnCreate);
    c.Field("Loop", &ParticleSystem::Loop);
    c.Field("Duration", &ParticleSystem::Duration);
    c.Field("Rate", &ParticleSystem::Rate);
    c.Field("Bursts", &ParticleSystem::Bursts);
    c.Field("Lifetime", &ParticleSystem::Lifetime);
    c.Field("StartSpeed", &ParticleSystem::StartSpeed);
    c.Field("StartSize", &ParticleSystem::StartSize);
    c.Field("EndSize", &ParticleSystem::EndSize);
    c.Field("StartColor", &ParticleSystem::StartColor);
    c.Field("EndColor", &ParticleSystem::EndColor);
    c.Field("GravityModifier", &ParticleSystem::GravityModifier);
    c.Field("MaxParticles", &ParticleSystem::MaxParticles);
    c.Field("Shape", &ParticleSystem::Shape);
    c.Field("ShapeRadius", &ParticleSystem::ShapeRadius);
    c.Field("ConeAngle", &ParticleSystem::ConeAngle);
    c.Field("BoxSize", &ParticleSystem::BoxSize);
    c.Field("Seed", &ParticleSystem::Seed);
    c.Operation("Play", &ParticleSystem::Play);
    c.Operation("Stop", &ParticleSystem::Stop);
    c.Operation("Clear", &ParticleSystem::Clear);
    c.Operation("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnCreate() {
    // Going through uint32_t stops a negative seed from being sign-extended: -1 becomes
    // 4294967295.
    mRandom.Seed(Seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(Seed)) : GetEngine().GetRandom().NextU32());
}

void ParticleSystem::OnEnable() {
    if (PlayOnCreate) Play();
}

void ParticleSystem::OnDisable() { StopAndClear(); }

void ParticleSystem::OnFrame() { Simulate(GetEngine().GetTime().DeltaTime()); }

void ParticleSystem::Play() {
    if (mPlaying) return;
    mPlaying = true;
    // Tells the next Simulate to include bursts at exactly time 0, and to run even if its step is
    // zero.
    mFresh = true;
    mTime = 0;
    mAccumulator = 0;
}

void ParticleSystem::Stop() { mPlaying = false; }

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::Emit(int count) {
    // The cap is tested before each particle; any excess is dropped, not held for later. A zero or
    // negative count emits nothing.
    for (int i = 0; i < count && static_cast<int>(mParticles.size()) < MaxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    glm::vec3 position(0.0f);
    glm::vec3 direction(0, 0, 1);
    switch (Shape) {
        case ParticleShape::Point: direction = RandomDirection(mRandom); break;
        case ParticleShape::Sphere:
            direction = RandomDirection(mRandom);
            // Volume grows with the cube of the radius, so the cube root spreads particles evenly:
            // a draw of 0.125 lands at half the radius.
            position = direction * ShapeRadius * std::cbrt(mRandom.Value());
            break;
        case ParticleShape::Cone: {
            // Area grows with the square, hence the square root: a draw of 0.25 lands at half the
            // radius.
            const float r = ShapeRadius * std::sqrt(mRandom.Value());
            const float a = mRandom.Range(0.0f, 2.0f * cPi);
            position = {r * std::cos(a), r * std::sin(a), 0};
            const float cosMax = std::cos(glm::radians(std::clamp(ConeAngle, 0.0f, 180.0f)));
            // Drawing the cosine evenly spreads directions evenly over the cap. ConeAngle is
            // measured from the axis, so 180 covers the whole sphere.
            const float cosTheta = mRandom.Range(cosMax, 1.0f);
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            const float phi = mRandom.Range(0.0f, 2.0f * cPi);
            direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
            break;
        }
        case ParticleShape::Box:
            position = {mRandom.Range(-0.5f, 0.5f) * BoxSize.x, mRandom.Range(-0.5f, 0.5f) * BoxSize.y,
                        mRandom.Range(-0.5f, 0.5f) * BoxSize.z};
            break;
    }
    const Transform& t = GetTransform();
    Particle p;
    p.position = t.TransformPoint(position);
    // TransformDirection only rotates, so the object's scale does not change the speed.
    p.velocity = t.TransformDirection(direction) * StartSpeed;
    p.color = StartColor;
    p.size = StartSize;
    // The floor keeps age / lifetime in Simulate from dividing by zero.
    p.lifetime = std::max(Lifetime, 1e-4f);
    mParticles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to, bool includeFrom) {
    for (const ParticleBurst& b : Bursts) {
        // The interval excludes its start and includes its end, so adjoining steps fire a burst
        // once: with steps 0 to 0.5 and 0.5 to 1, one at 0.5 belongs to the first.
        if ((b.Time > from || (includeFrom && b.Time == from)) && b.Time <= to) Emit(b.Count);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0 && !mFresh) return;
    const glm::vec3 gravity = GetScene().Settings().gravity * GravityModifier;
    // Swap-remove keeps the array flat; the order stays a pure function of the seed and the frame times.
    for (size_t i = 0; i < mParticles.size();) {
        Particle& p = mParticles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // The former last particle now fills this slot and has not been aged yet, so i stays
            // put.
            p = mParticles.back();
            mParticles.pop_back();
            continue;
        }
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        const float life = p.age / p.lifetime;
        p.size = StartSize + (EndSize - StartSize) * life;
        p.color = StartColor + (EndColor - StartColor) * life;
        ++i;
    }
    // After a stop the particles above still move and expire; only emission ends here.
    if (!mPlaying) return;

    const float duration = std::max(Duration, 1e-3f);
    float from = mTime;
    float left = deltaTime;
    bool includeFrom = mFresh;
    mFresh = false;
    // Cycle by cycle, so a long frame still fires every burst it passes; a huge frame is cut short.
    for (int cycles = 0; cycles < 1000; ++cycles) {
        const float step = std::min(left, duration - from);
        const float to = from + step;
        EmitBursts(from, to, includeFrom);
        // The fraction carries over: Rate 10 with steps of 0.25 gives 2.5, so 2 are emitted, then
        // 0.5 + 2.5 gives 3.
        mAccumulator += Rate * step;
        const int due = static_cast<int>(std::floor(mAccumulator));
        mAccumulator -= static_cast<float>(due);
        Emit(due);
        left -= step;
        if (to < duration) {
            mTime = to;
            break;
        }
        if (!Loop) {
            mPlaying = false;
            mTime = duration;
            break;
        }
        from = 0;
        mTime = 0;
        includeFrom = true;
        // The step ended exactly on the cycle's end, so bursts at time 0 of the next cycle are
        // left to the next call through mFresh.
        if (left <= 0) {
            mFresh = true;
            break;
        }
    }
}

}  // namespace bw
