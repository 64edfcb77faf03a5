/*
 * Keeps one process-wide sample count, which starts at 0 and returns to 0 through a reset hook
 * registered on first access.
 */
#include "engine/core/quality_settings.h"

#include "engine/core/engine.h"

namespace engine {
namespace {

int& Samples() {
    static int samples = 0;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { QualitySettings::ResetForTests(); });
    }
    return samples;
}

}  // namespace

int QualitySettings::antiAliasing() {
    return Samples();
}

void QualitySettings::SetAntiAliasing(int samples) {
    int allowed = 0;
    // Ascending order lets the largest value reached win: 5 gives 4, 16 gives 8, 1 gives 0.
    for (int s : {2, 4, 8})
        if (samples >= s) allowed = s;
    Samples() = allowed;
}

void QualitySettings::ResetForTests() {
    Samples() = 0;
}

}  // namespace engine
