#include "game/logic/i_trigger_recorder.h"

#include "engine/core/engine.h"

namespace GameLogic {

namespace {

ITriggerRecorder*& Slot() {
    static ITriggerRecorder* installed = nullptr;
    return installed;
}

// The recorder belongs to the scene road that installed it, never to the next engine.
[[maybe_unused]] const bool kResetHooked = [] {
    engine::Engine::AddResetHook([] { Slot() = nullptr; });
    return true;
}();

}  // namespace

ITriggerRecorder* ITriggerRecorder::Installed() {
    return Slot();
}

void ITriggerRecorder::Install(ITriggerRecorder* recorder) {
    Slot() = recorder;
}

}  // namespace GameLogic
