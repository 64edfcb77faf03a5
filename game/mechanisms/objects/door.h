#pragma once
// Door: a level-scripting trigger standing on one walkable face. When a character that may use doors
// stands still on that face, the door takes it in: it fires its on action (the entry bookmark), may
// close, and hands the character to its connected door, which places it on its own face at the back
// edge and walks it out to the exit face, firing its off action (the exit bookmark). Navigation asks for
// the door on a face and whether it accepts characters before sending one there; a closed door
// encloses its face in a blocker volume so no link reaches it.
//
// A door never polls sensors: it fires only through the operations below, most of which scene logic
// calls by name. Under the replay flag (GameStart::FASTFORWARD) clips jump to their end, no sound is
// posted and the exit routine finishes in its first step.
//
// Virtual operations after the trigger's: OnCharacterEnterDoor, OnCharacterExitDoor,
// TeleportHereAndExit, TeleportHere (the totem door replaces all four).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/trigger.h"

namespace engine {
class Animation;
class AnimationState;
}  // namespace engine
class AICharacter;
namespace GameLogic {
class Bookmark;
}  // namespace GameLogic
class NavBlockerVolume;
class NavEdge;
class NavFace;
class NavFaceHolder;

class Door : public GameLogic::Trigger {
  public:
    /// Stored by number in scene data.
    enum class DoorStartState : std::int32_t { Closed = 0, Open = 1 };

    static constexpr const char* doorOpenAnimName = "DoorsOpen";
    static constexpr const char* doorClosedAnimName = "DoorsClose";

    /// The door through which an accepted character leaves; may be none.
    engine::Ref<Door> connectedDoor;
    DoorStartState doorStartState = DoorStartState::Open;
    /// Close when a character enters, and again after a character has left through this door.
    bool autoClose = false;
    /// Hand an accepted character to connectedDoor at once.
    bool autoExit = true;
    /// Becomes the trigger's OnAction when that is unset.
    engine::Ref<GameLogic::Bookmark> entryBookmark;
    /// Becomes the trigger's OffAction when that is unset.
    engine::Ref<GameLogic::Bookmark> exitBookmark;
    std::string openAudioEvent = "door_default_open";
    std::string closeAudioEvent = "door_default_close";
    /// When false, only characterToTriggerBookmark runs the entry and exit bookmarks.
    bool anyCharacterCanTriggerBookmark = true;
    engine::Ref<AICharacter> characterToTriggerBookmark;
    /// No open or close sounds.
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

    /// The trigger's start step, then the clip player, blocker volume and face holder on or below the
    /// door, the bookmarks, the start state (shown at once and silently) and the sound registration.
    void Start() override;
    /// Looks for a character to take while the door has a face and accepts characters.
    void Update() override;

    /// Opening frees the face (blocker off) and accepts characters; closing encloses it.
    void OpenDoor();
    void CloseDoor();
    /// Encloses the face and stops accepting, silently; isClosed stays as it was.
    void CloseDoorWithoutSound();
    /// This door and the chain of its connected doors, while each accepts: face disabled, not
    /// accepting, close clip. isClosed and the blocker volumes are left alone.
    void BlockDoor();
    /// The mirror of BlockDoor, while each door does not accept.
    void UnblockDoor();

    /// Places the character on this door's face (at the back edge when there is one), facing along the
    /// door. None means tap navigation's default character.
    virtual void TeleportHere(AICharacter* character);
    /// TeleportHere, then ExitDoor.
    virtual void TeleportHereAndExit(AICharacter* character);
    /// Opens the door when closed and walks the current character (else the default one) out to the
    /// exit face.
    void ExitDoor();

    /// Fires the on action unless the entry bookmark already ran in this frame.
    void RunEntryBookmmark();
    void RunExitBookmark() { ForceOffAction(); }

    /// Replaces the door's face (none allowed) and recomputes the front and back edges.
    void SetNavFace(NavFace* navFace);
    /// The holder's face (none for no holder) becomes the door's face.
    void SetNavFaceFromNavFaceHolder(NavFaceHolder* holder);
    /// Back edge: the edge best along the door's back; front edge: along its forward.
    void SetDoorFrontAndBackEdges();
    /// The face's edge whose direction from the face's centre best matches the direction; the first
    /// of equal ones wins. None without a face.
    NavEdge* FindDoorEdge(engine::Vector3 direction) const;
    /// Through each edge's first linked edge only, in edge order: the first face other than avoidFace
    /// whose link is exactly Flat or exactly Stairs. None for no face or no such face.
    static NavFace* GetFirstConnectedFace(const NavFace* face, const NavFace* avoidFace);
    /// The face exitDoorFaceDistance steps out from the door's face, never stepping back onto it; none
    /// when a step finds no face.
    NavFace* GetExitNavFace(const AICharacter* character) const;

    /// Editor drawing: a yellow line to the connected door, a red cube at the back edge and a green one
    /// at the front edge.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<Door>& builder);

  protected:
    virtual void OnCharacterEnterDoor(bool /*fastForward*/) {}
    virtual void OnCharacterExitDoor(bool /*fastForward*/) {}

    /// The character given, else tap navigation's default one; none (with an error line naming the
    /// operation) when there is neither.
    AICharacter* CharacterOrDefault(AICharacter* character, const char* operation);
    void SetCurrentCharacter(AICharacter* character);
    AICharacter* currentCharacter() const;

    void PlayOpenAnimation(bool fastForward);
    void PlayCloseAnimation(bool playSound, bool fastForward);

  private:
    void LookForCharacter();
    void AcceptCharacter(AICharacter* character);
    /// Whether this character's entry or exit runs the bookmarks.
    bool RunsBookmarks(const AICharacter* character) const;
    engine::Routine ExitRoutine(engine::Ref<AICharacter> character, bool fastForward);
    /// Under the replay flag: onto the exit face at once, facing from the link's edge into the face.
    void TeleportOntoExitFace(AICharacter& character, NavFace* exitFace);
    /// The state of that name on the clip player; none without a player or such a state.
    engine::AnimationState* ClipState(const char* name) const;
    void PlayAnimation(engine::AnimationState& state);
    void ForceAnimation(engine::AnimationState& state);

    NavFace* _navFace = nullptr;
    NavEdge* _doorBackEdge = nullptr;
    NavEdge* _doorFrontEdge = nullptr;
    engine::Ref<AICharacter> _currentCharacter;
    /// From the start step until the first per-frame step with a face: clips jump to their end, silently.
    bool _firstFrame = false;
    bool _doorsOpen = false;
    bool _entryBookmarkRunThisFrame = false;
    engine::Ref<engine::Animation> _animation;
    engine::Ref<NavBlockerVolume> _navBlockerVolume;
};

template <>
struct engine::EnumNames<Door::DoorStartState> {
    static constexpr engine::EnumName values[] = {{"Closed", 0}, {"Open", 1}};
};
