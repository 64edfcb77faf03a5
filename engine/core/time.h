#pragma once
// Time: the frame's clocks. Headless runs use a fixed, simulated frame time, so every run of the same
// inputs gives the same frames. Inside fixed steps deltaTime reads the fixed step.

#include <cstdint>

namespace engine {

class Time {
  public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.3333333f;

    static float deltaTime();  ///< scaled frame time (the fixed step inside fixed steps)
    static float unscaledDeltaTime();
    static float time();  ///< scaled game time at the frame start
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeSinceLevelLoad();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float value);
    static float fixedUnscaledDeltaTime();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float value);
    static float timeScale();
    static void SetTimeScale(float value);
    static int frameCount();
    static bool inFixedTimeStep();
    /// True from the start of a frame's step to its end; false between frames.
    static bool inFrame();

    // Host and harness controls.
    /// The unscaled time every headless frame takes.
    static void SetFrameTime(float seconds);
    static float frameTime();

    // Engine-internal.
    static void BeginFrame();
    static void EndFrame();
    /// Fixed steps due this frame; call repeatedly: true while another step is due (and enters it).
    static bool NextFixedStep();
    static void EndFixedSteps();
    static void NotifySceneLoaded();
    static void Reset();
};

}  // namespace engine
