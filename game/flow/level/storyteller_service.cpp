#include "game/flow/level/storyteller_service.h"

#include "game/foundation/sound/audio_event_manager.h"

void StorytellerService::OnContinuePressed() {
    if (!waitingForContinue) return;
    waitingForContinue = false;
    continuePressed = true;
    AudioEventManager::PostEvent(kNextPageEvent);
}
