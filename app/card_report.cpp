/*
 * Turns polled state into single event lines by comparing the story page, title card and end card
 * with the values remembered from the last look and printing only the differences. AfterFrame
 * drives it: a change of game flow service resets the remembered values first, then the page is
 * checked, then the two cards. The page check runs even when there is no flow service.
 */
#include "app/card_report.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/storyteller_service.h"
#include "game/foundation/text/game_text.h"
#include "game/front-end/host/ui_service.h"

namespace app {

void CardReport::Emit(int frame, const std::string& text) {
    _sink("card: frame " + std::to_string(frame) + " " + text);
}

void CardReport::ReportStoryPage(int frame) {
    // No storyteller counts as not waiting, so a page that was up when the service vanished is
    // also reported as accepted.
    const bool waiting = StorytellerService::IsValid() && StorytellerService::Instance()->waitingForContinue;
    if (waiting == _pageWaiting) return;
    _pageWaiting = waiting;
    if (!waiting) {
        Emit(frame, "story page continue accepted");
        return;
    }
    const UIService* host = UIService::Instance();
    const GameText* label = host != nullptr ? host->storytellerText.Get() : nullptr;
    Emit(frame, "story page shown: " + (label != nullptr ? label->textId : std::string("(no label)")));
}

void CardReport::AfterFrame() {
    // The counter has already moved past the frame just run; the clamp keeps the number from going
    // below 0.
    const int frame = std::max(0, engine::Time::frameCount() - 1);
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (flow.Get() != _flow.Get()) {
        // A new scene: its cards start from rest.
        _flow = flow;
        _title = StartSequence::SequenceState::Stopped;
        _end = EndSequence::SequenceState::Stopped;
        _pageWaiting = false;
    }
    ReportStoryPage(frame);
    const GameFlowService* service = flow.Get();
    if (service == nullptr) return;

    using Title = StartSequence::SequenceState;
    const Title title = service->startSequence.currentState();
    if (title != _title) {
        // These tests are independent: a card seen going from Stopped straight to ButtonFadeOut
        // prints both its start and its accepted continue.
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
