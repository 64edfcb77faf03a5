#pragma once
// Trigger: the trigger that plays a bookmark of the scene's logic graphs for each firing and publishes
// the firing to the save service for resume. Doors and world tap objects derive from it.

#include <span>
#include <string_view>

#include "engine/core/object.h"
#include "game/logic/base_trigger.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Bookmark;

class Trigger : public BaseTrigger {
  public:
    /// Played when the trigger fires on; none plays and publishes nothing.
    engine::Ref<Bookmark> OnAction;
    /// Played when it fires off; none plays and publishes nothing.
    engine::Ref<Bookmark> OffAction;
    /// Stop everything the sequencer runs, in every graph of the scene, before playing.
    bool stopSequencerService = false;

    /// The first trigger whose id equals searchId exactly; null when none does.
    static Trigger* FindTriggerById(std::string_view searchId, std::span<Trigger* const> triggers);

    static void RegisterType(engine::TypeBuilder<Trigger>& builder);

  protected:
    /// Tells every sensor, in order, then plays OnAction / OffAction.
    void TriggerOn() override;
    void TriggerOff() override;

  private:
    void PlayBookmark(Bookmark* bookmark, TriggerAction action);
};

}  // namespace GameLogic
