#pragma once
// StorytellerService: the scene's story pages. Only the continue press is declared so far; the pages
// and their fades come with the game flow.

#include "tavik-common/core/General/service.h"

class StorytellerService : public Service<StorytellerService> {
  public:
    static constexpr const char* kNextPageEvent = "storyteller_nextpage";

    /// Set while a page waits for the player's press.
    bool waitingForContinue = false;
    /// Set by the press a waiting page takes; the page clears it when it goes on.
    bool continuePressed = false;

    /// Only while a page waits: ends the wait, marks the press and posts the page-turn sound.
    void OnContinuePressed();
};
