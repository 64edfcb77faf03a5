#pragma once
// SpamTrigger: a trigger that fires every frame while enabled: on while its sensors hold, else off. It
// keeps no on state, reports no analytics and is never recorded; nodes of its bookmark that still run
// are not begun again, so its chain plays once per holding stretch unless it finishes each frame.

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

class SpamTrigger : public BaseTrigger {
  public:
    engine::Ref<Bookmark> OnAction;
    engine::Ref<Bookmark> OffAction;
    /// Kept for scene data; a spam trigger never stops the sequencer.
    bool stopSequencerService = false;

    void Update() override;
    /// Stops the trigger for good (until enabled again).
    void DoubleDisabled() { triggerEnabled = false; }

    /// The first trigger whose id equals searchId exactly; null when none does.
    static SpamTrigger* FindTriggerById(std::string_view searchId, std::span<SpamTrigger* const> triggers);

    static void RegisterType(engine::TypeBuilder<SpamTrigger>& builder);

  protected:
    void TriggerOn() override;
    void TriggerOff() override;
};

}  // namespace GameLogic
