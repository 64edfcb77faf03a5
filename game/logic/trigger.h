#pragma once
// Trigger: the trigger that plays a bookmark of the scene's logic graphs for each firing and records
// the firing for resume. Doors and world tap objects derive from it.

#include "engine/core/object.h"
#include "game/logic/base_trigger.h"

namespace GameLogic {

class Bookmark;

class Trigger : public BaseTrigger {
  public:
    /// Played when the trigger fires on; none plays and records nothing.
    engine::Ref<Bookmark> OnAction;
    /// Played when it fires off; none plays and records nothing.
    engine::Ref<Bookmark> OffAction;
    /// Stop everything the sequencer runs before playing.
    bool stopSequencerService = false;

  protected:
    void TriggerOn() override;
    void TriggerOff() override;

  private:
    void PlayBookmark(Bookmark* bookmark, TriggerAction action);
};

}  // namespace GameLogic
