#pragma once
// When the simulated service answers a request or sends an event: after a number of engine frames
// (counted at each frame start, where the host waits until the due ones have been delivered), held
// until the test releases it, never, or twice (a faulty service answering the same request again).

namespace platform::plenvo {

struct Plan {
    enum class Mode { AfterFrames, Held, Never, Twice };
    Mode mode = Mode::AfterFrames;
    int frames = 1;

    /// Due at the frame start `frames` frames from now; 0 is due at the next delivery.
    static Plan AfterFrames(int frames) { return Plan{Mode::AfterFrames, frames}; }
    static Plan Held() { return Plan{Mode::Held, 0}; }
    static Plan Never() { return Plan{Mode::Never, 0}; }
    static Plan Twice(int frames = 1) { return Plan{Mode::Twice, frames}; }
};

}  // namespace platform::plenvo
