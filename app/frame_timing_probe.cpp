/*
 * Splits each engine step's wall time into rasteriser time and the rest, using clock readings from
 * two render hooks; the hooks capture this object, so it must outlive the last render phase.
 */
#include "app/frame_timing_probe.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/frame_timing.h"

namespace app {

namespace {
double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

void FrameTimingProbe::InstallBeforeRenderer() {
    engine::Engine::AddPhaseHook(engine::EnginePhase::Render, [this] { _renderStart = Clock::now(); });
}

void FrameTimingProbe::InstallAfterRenderer() {
    engine::Engine::AddPhaseHook(engine::EnginePhase::Render, [this] {
        _renderMilliseconds += Milliseconds(Clock::now() - _renderStart);
    });
}

void FrameTimingProbe::BeginStep() {
    _renderMilliseconds = 0.0;
    _stepStart = Clock::now();
}

void FrameTimingProbe::EndStep(bool drawn) {
    const double whole = Milliseconds(Clock::now() - _stepStart);
    // The cap keeps the remainder from going negative. A drawn step of 16 ms with 10 ms of
    // rendering reports 6 ms for the main thread.
    const double render = drawn ? std::min(_renderMilliseconds, whole) : 0.0;
    engine::FrameTimingManager::ReportFrame({whole, whole - render, render, render, 1.0f, 1.0f});
}

}  // namespace app
