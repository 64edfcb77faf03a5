#pragma once
// AIWolfCheckCharacterBehaviour: the wolf's watch. It looks along the line of faces in front of the
// wolf and a small radius around it; a character standing there is stopped and turned toward the wolf,
// which sits up, waits, charges to the face in front of the character, then follows it at its speed and
// goes back to watching from where it last saw the character once it has lost it.
//
// Only stepped locomotions are watched, those of the scene when the wolf starts; the wolf's speed is
// left at the chase's afterwards. Nothing allocates once the watched lists have grown.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "game/characters/ai_behaviour.h"

class AIWolfCharacter;
class CharacterLocomotion;
class NavFace;

class AIWolfCheckCharacterBehaviour : public AIBehaviour {
  public:
    enum class State : std::int32_t { LOOKING = 0, ALERTED = 1, CHARGING = 2, FOLLOWING = 3, LOST = 4 };

    /// Path searches avoid normal blockers; the watch radius also stops at crow and totem blockers.
    static constexpr std::int32_t kPathBlockerType = 1;
    static constexpr std::int32_t kRadiusBlockerType = 7;

    float chargeSpeed = 3.0f;
    float waitTimeInAlerted = 1.0f;

    /// Starts Running in LOOKING; gathers the stepped locomotions of the scene that are not on a wolf.
    AIWolfCheckCharacterBehaviour(AIWolfCharacter* wolf, CharacterLocomotion* locomotion);

    void Update() override;
    const char* TypeName() const override { return "AIWolfCheckCharacterBehaviour"; }

    /// Only on a change: ALERTED restarts the wait, plays the alert particles and stands the wolf up;
    /// CHARGING and FOLLOWING set the wolf's speed; LOST plays the lost particles; LOOKING sits it down.
    void SetState(State newState);
    /// With both geometries set, the stand geometry shows exactly when standing, the sit one otherwise.
    void SetStanding(bool standing);
    /// The wolf's face, the line of faces ahead of it up to the first repeat, then the faces within the
    /// alertness radius not yet listed.
    void UpdateCheckFaces();
    /// The horizontal world axis nearest the direction: ±forward when it leans more forward than right,
    /// else ±right (right when both are zero).
    static engine::Vector3 CalculateCanonicalDirection(engine::Vector3 direction);

    State currentState() const { return _currentState; }
    const std::vector<NavFace*>& facesInFront() const { return _facesInFront; }
    CharacterLocomotion* followingCharacter() const { return _followingCharacter.Get(); }
    NavFace* lastValidCharacterFace() const { return _lastValidCharacterFace; }
    float timeInAlerted() const { return _timeInAlerted; }
    std::size_t watchedCharacterCount() const { return _characters.size(); }

  private:
    void UpdateLooking();
    void UpdateAlerted();
    void UpdateCharging();
    void UpdateFollowing();
    void UpdateLost();
    /// A path from the wolf's face to the face into the finder's last path; false without a finder,
    /// a face or a destination.
    bool SearchPath(NavFace* destination) const;
    /// The wolf's walk to the face (refused while a character stands still there).
    void WalkTo(NavFace* face) const;
    /// Searches a path to the last valid face and walks its first step; false when there is none.
    bool StepTowardLastValidFace() const;
    NavFace* WolfFace() const;

    engine::Ref<CharacterLocomotion> _characterLocomotion;
    engine::Ref<AIWolfCharacter> _wolfCharacter;
    std::vector<NavFace*> _facesInFront;
    /// The radius faces of one look, kept between frames so looking allocates nothing.
    std::vector<NavFace*> _radiusScratch;
    std::vector<engine::Ref<CharacterLocomotion>> _characters;
    engine::Ref<CharacterLocomotion> _followingCharacter;
    float _timeInAlerted = 0.0f;
    NavFace* _lastValidCharacterFace = nullptr;
    State _currentState = State::LOOKING;
};

template <>
struct engine::EnumNames<AIWolfCheckCharacterBehaviour::State> {
    static constexpr engine::EnumName values[] = {
        {"LOOKING", 0}, {"ALERTED", 1}, {"CHARGING", 2}, {"FOLLOWING", 3}, {"LOST", 4}};
};
