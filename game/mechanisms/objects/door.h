#pragma once
// Door: a scene object standing on one walkable face, through which characters pass to its connected
// door. Navigation asks for the door on a face and whether it accepts characters before sending one
// there; a closed door encloses its face in a blocker volume so no link reaches it.
//
// So far only what navigation reads is here: the face and its front and back edges, the open/closed and
// accepting state with the blocker volume, and the exiting flag the totem door reads. Taking characters
// in, the exit walk, clips and sounds come with the door's own work.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/type_builder.h"

class AICharacter;
class NavBlockerVolume;
class NavEdge;
class NavFace;

class Door : public engine::Behaviour {
  public:
    /// Stored by number in scene data.
    enum class DoorStartState : std::int32_t { Closed = 0, Open = 1 };

    static constexpr const char* doorOpenAnimName = "DoorsOpen";
    static constexpr const char* doorClosedAnimName = "DoorsClose";

    /// The door through which an accepted character leaves; may be none.
    engine::Ref<Door> connectedDoor;
    DoorStartState doorStartState = DoorStartState::Open;
    bool autoClose = false;
    bool autoExit = true;
    std::string openAudioEvent = "door_default_open";
    std::string closeAudioEvent = "door_default_close";
    bool anyCharacterCanTriggerBookmark = true;
    engine::Ref<AICharacter> characterToTriggerBookmark;
    bool mute = false;

    /// True while a character is leaving through this door.
    bool characterExitingDoor = false;
    bool isClosed = false;
    bool isAcceptingCharacters = false;

    /// The door's face; none until one is set. THE FACE'S HOST CLEARS IT (SetNavFace(nullptr)) before
    /// the face goes, as the totem door does when it turns back into a totem.
    NavFace* doorNavFace() const { return _navFace; }
    NavEdge* doorBackEdge() const { return _doorBackEdge; }
    NavEdge* doorFrontEdge() const { return _doorFrontEdge; }
    void SetDoorBackEdge(NavEdge* edge) { _doorBackEdge = edge; }
    void SetDoorFrontEdge(NavEdge* edge) { _doorFrontEdge = edge; }

    /// Takes the first blocker volume on or below the door and applies the start state.
    void Start() override;

    /// Opening frees the face (blocker off) and accepts characters; closing encloses it.
    void OpenDoor();
    void CloseDoor();

    /// Replaces the door's face (none allowed) and recomputes the front and back edges.
    void SetNavFace(NavFace* navFace);
    /// Back edge: the edge best along the door's back; front edge: along its forward.
    void SetDoorFrontAndBackEdges();
    /// The face's edge whose direction from the face's centre best matches the direction; the first
    /// of equal ones wins. None without a face.
    NavEdge* FindDoorEdge(engine::Vector3 direction) const;

    static void RegisterType(engine::TypeBuilder<Door>& builder);

  private:
    NavFace* _navFace = nullptr;
    NavEdge* _doorBackEdge = nullptr;
    NavEdge* _doorFrontEdge = nullptr;
    engine::Ref<NavBlockerVolume> _navBlockerVolume;
};

template <>
struct engine::EnumNames<Door::DoorStartState> {
    static constexpr engine::EnumName values[] = {{"Closed", 0}, {"Open", 1}};
};
