/*
 * Passes frame timings through two slots: a report fills the first, a capture copies it to the
 * second, and readers see just the second, so a newer report changes nothing for them until the
 * next capture.
 */
#include "engine/core/frame_timing.h"

namespace engine {
namespace {

struct State {
    FrameTiming reported;
    bool hasReported = false;
    FrameTiming latest;
    bool hasLatest = false;
};

State& TimingState() {
    static State state;
    return state;
}

}  // namespace

void FrameTimingManager::CaptureFrameTimings() {
    State& state = TimingState();
    state.latest = state.reported;
    // After ReportUnavailable the old numbers are still in reported; this flag is what makes
    // GetLatestTimings return 0.
    state.hasLatest = state.hasReported;
}

std::uint32_t FrameTimingManager::GetLatestTimings(std::uint32_t count, FrameTiming* out) {
    const State& state = TimingState();
    if (count == 0 || out == nullptr || !state.hasLatest) return 0;
    out[0] = state.latest;
    return 1;
}

void FrameTimingManager::ReportFrame(const FrameTiming& timing) {
    State& state = TimingState();
    state.reported = timing;
    state.hasReported = true;
}

void FrameTimingManager::ReportUnavailable() {
    TimingState().hasReported = false;
}

void FrameTimingManager::ResetForTests() {
    TimingState() = State{};
}

}  // namespace engine
