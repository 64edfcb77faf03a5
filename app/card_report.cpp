#include "app/card_report.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/flow/level/game_flow_service.h"

namespace app {

void CardReport::Emit(int frame, const std::string& text) {
    _sink("card: frame " + std::to_string(frame) + " " + text);
}

void CardReport::AfterFrame() {
    const int frame = std::max(0, engine::Time::frameCount() - 1);
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (flow.Get() != _flow.Get()) {
        // A new scene: its cards start from rest.
        _flow = flow;
        _title = StartSequence::SequenceState::Stopped;
        _end = EndSequence::SequenceState::Stopped;
    }
    const GameFlowService* service = flow.Get();
    if (service == nullptr) return;

    using Title = StartSequence::SequenceState;
    const Title title = service->startSequence.currentState();
    if (title != _title) {
        if (_title == Title::Stopped) Emit(frame, "title card starts");
        if (title == Title::ButtonFadeOut) Emit(frame, "title card continue accepted");
        if (title == Title::Stopped) Emit(frame, "title card ends");
        _title = title;
    }

    using End = EndSequence::SequenceState;
    const End end = service->endSequence.currentState();
    if (end != _end) {
        if (_end == End::Stopped) Emit(frame, "end card starts");
        if (end == End::ButtonFadeOut) Emit(frame, "end card continue accepted");
        if (end == End::Stopped) Emit(frame, "end card ends");
        _end = end;
    }
}

}  // namespace app
