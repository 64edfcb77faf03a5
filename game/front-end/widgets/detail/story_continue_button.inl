#pragma once
// The members of StoryContinueButton<Service>, for the one .cpp that instantiates each closure (the
// service's header must come first).

#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/widgets/story_continue_button.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"

template <class Service>
void StoryContinueButton<Service>::Start() {
    _service = Service::Instance();
}

template <class Service>
void StoryContinueButton<Service>::OnContinueButton(std::string audioEvent) {
    if (!audioEvent.empty()) AudioEventManager::PostEvent(audioEvent, gameObject());
    if (Service* service = _service.Get()) service->OnContinuePressed();
    if (onContinueButtonBookmark.empty()) return;
    engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance();
    if (!sequencer) return;
    for (const engine::Ref<GameLogic::Bookmark>& bookmark : onContinueButtonBookmark)
        sequencer->PlayFromBookmark(bookmark.Get());
}
