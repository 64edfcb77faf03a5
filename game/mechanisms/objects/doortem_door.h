#pragma once
// DoortemDoor: the door a door totem becomes. Its face is the totem's face, set by the totem while it
// is in door mode. A character arriving where the far side has no exit (a cliff edge) turns to the
// door, plays its cliff-edge clip and goes back through the connected door, leaving it once that door's
// exit face is free. Entering and leaving post the portal sounds.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/objects/door.h"

namespace engine {
class AnimationClip;
}

class DoortemDoor : public Door {
  public:
    /// Played by the walker at a cliff edge; may be none.
    engine::Ref<engine::AnimationClip> cliffEdgeClip;
    std::string enterDoorAudioEvent = "dootem_portal_enter";
    std::string exitDoorAudioEvent = "dootem_portal_exit";

    /// The door's face has a first connected face to walk out to.
    bool hasValidExit() const;

    /// As the door's, but with no back edge it only teleports; at a cliff edge the character goes
    /// back through the connected door (at once under the replay flag, else by the cliff-edge routine).
    void TeleportHere(AICharacter* character) override;
    /// TeleportHere, then ExitDoor only when there is an exit.
    void TeleportHereAndExit(AICharacter* character) override;

    static void RegisterType(engine::TypeBuilder<DoortemDoor>& builder);

  protected:
    void OnCharacterEnterDoor(bool fastForward) override;
    void OnCharacterExitDoor(bool fastForward) override;

  private:
    engine::Routine CliffEdgeRoutine(engine::Ref<AICharacter> character);
    /// The connected door, or none with an error line naming the step that needed it.
    Door* ConnectedDoorFor(const char* step);
};
