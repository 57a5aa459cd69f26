#pragma once

#include <cstdint>

namespace bw {

// The engine's clocks. Game time advances by frame time x time scale; real time only by what the platform
// (or a test) reports. Nothing reads a system clock behind this class's back.
class Time {
  public:
    // Scaled seconds of the current frame; inside a physics step, the fixed step.
    float DeltaTime() const { return mInPhysicsStep ? mFixedDeltaTime : mDeltaTime; }
    float UnscaledDeltaTime() const { return mUnscaledDeltaTime; }
    double GameTime() const { return mGameTime; }
    double RealTime() const { return mRealTime; }
    uint64_t FrameCount() const { return mFrameCount; }

    float TimeScale() const { return mTimeScale; }
    void SetTimeScale(float scale);

    float FixedDeltaTime() const { return mFixedDeltaTime; }
    void SetPhysicsRate(float stepsPerSecond);
    float PhysicsRate() const { return 1.0f / mFixedDeltaTime; }
    bool InPhysicsStep() const { return mInPhysicsStep; }
    // How far the frame's game time has run into the next fixed step, 0 to 1, from the end of the frame's fixed
    // steps on: what the picture blends the last two steps' poses by.
    float StepFraction() const { return mStepFraction; }

    // Called by the engine once per frame with the real seconds since the last frame.
    void BeginFrame(float realSeconds);
    void SetInPhysicsStep(bool inStep) { mInPhysicsStep = inStep; }
    void SetStepFraction(float fraction) { mStepFraction = fraction; }

  private:
    float mDeltaTime = 0;
    float mUnscaledDeltaTime = 0;
    double mGameTime = 0;
    double mRealTime = 0;
    uint64_t mFrameCount = 0;
    float mTimeScale = 1;
    float mFixedDeltaTime = 1.0f / 50.0f;
    bool mInPhysicsStep = false;
    float mStepFraction = 0;
};

}  // namespace bw
