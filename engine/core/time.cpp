/*
 * Advances a set of simulated clocks by a chosen frame time, without reading a system clock. A
 * frame goes through BeginFrame, then NextFixedStep until it returns false, then EndFrame.
 * BeginFrame moves game time forward and the fixed steps catch up with it. While a fixed step is
 * active, deltaTime and time report the fixed clock instead of the frame's.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    float frameTime = Time::kDefaultFrameTime;
    float unscaledDelta = 0.0f;
    float delta = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realTime = 0.0;
    double levelLoadTime = 0.0;
    double fixedTime = 0.0;
    float fixedDelta = Time::kDefaultFixedDeltaTime;
    float maxDelta = Time::kDefaultMaximumDeltaTime;
    int frameCount = 0;
    bool inFixed = false;
    bool inFrame = false;
};
State g;
}  // namespace

float Time::deltaTime() {
    // A positive scale does not shrink the step: at scale 0.5 it is still 0.02, and slow motion
    // comes from fewer steps per frame. At scale 0 the result is 0.
    return g.inFixed ? g.fixedDelta * (g.timeScale > 0 ? 1.0f : 0.0f) : g.delta;
}
float Time::unscaledDeltaTime() {
    return g.unscaledDelta;
}
float Time::time() {
    return static_cast<float>(g.inFixed ? g.fixedTime : g.time);
}
double Time::timeAsDouble() {
    return g.inFixed ? g.fixedTime : g.time;
}
float Time::unscaledTime() {
    return static_cast<float>(g.unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return g.unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(g.realTime);
}
double Time::realtimeSinceStartupAsDouble() {
    return g.realTime;
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(g.time - g.levelLoadTime);
}
float Time::fixedTime() {
    return static_cast<float>(g.fixedTime);
}
float Time::fixedDeltaTime() {
    return g.fixedDelta;
}
void Time::SetFixedDeltaTime(float value) {
    // The floor keeps each step above zero, so fixed time advances and the NextFixedStep loop can
    // end.
    g.fixedDelta = std::max(0.0001f, value);
}
float Time::fixedUnscaledDeltaTime() {
    return g.fixedDelta;
}
float Time::maximumDeltaTime() {
    return g.maxDelta;
}
void Time::SetMaximumDeltaTime(float value) {
    g.maxDelta = value;
}
float Time::timeScale() {
    return g.timeScale;
}
void Time::SetTimeScale(float value) {
    g.timeScale = std::max(0.0f, value);
}
int Time::frameCount() {
    return g.frameCount;
}
bool Time::inFixedTimeStep() {
    return g.inFixed;
}
bool Time::inFrame() {
    return g.inFrame;
}

void Time::SetFrameTime(float seconds) {
    g.frameTime = std::max(0.0f, seconds);
}
float Time::frameTime() {
    return g.frameTime;
}

void Time::BeginFrame() {
    g.inFrame = true;
    g.unscaledDelta = g.frameTime;
    // The cap applies before the scale: a 0.5 s frame at scale 2 gives about 0.667, while
    // unscaledDelta stays 0.5.
    g.delta = std::min(g.frameTime, g.maxDelta) * g.timeScale;
    g.time += g.delta;
    g.unscaledTime += g.unscaledDelta;
    g.realTime += g.unscaledDelta;
}

void Time::EndFrame() {
    ++g.frameCount;
    g.inFrame = false;
}

bool Time::NextFixedStep() {
    // Fixed time trails game time: step while a whole fixed step fits before the frame's time.
    if (g.fixedTime + g.fixedDelta > g.time) {
        g.inFixed = false;
        return false;
    }
    g.fixedTime += g.fixedDelta;
    g.inFixed = true;
    return true;
}

void Time::EndFixedSteps() {
    g.inFixed = false;
}

void Time::NotifySceneLoaded() {
    g.levelLoadTime = g.time;
}

void Time::Reset() {
    // Settings such as the frame time, time scale and fixed step return to their defaults along
    // with the clocks.
    g = State{};
}

}  // namespace engine
