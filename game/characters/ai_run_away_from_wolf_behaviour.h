#pragma once
// AIRunAwayFromWolfBehaviour: a wolf-scared character's flight. While some wolf of the scene is within
// a few steps (blockers do not shelter it), the character walks one face away from it at a time:
// straight away when it can, else to one side or the other, never back toward the wolf.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "game/characters/ai_behaviour.h"

class AIWolfCharacter;
class AIWolfScaredCharacter;
class CharacterLocomotion;
class NavFace;

class AIRunAwayFromWolfBehaviour : public AIBehaviour {
  public:
    enum class State : std::int32_t { CHILLING = 0, RUNNINGAWAY = 1 };

    /// The wolf search crosses blockers and blocker links.
    static constexpr std::int32_t kIgnoreBlockersPermission = 16;
    static constexpr std::int32_t kPathBlockerType = 1;

    /// Starts Running in CHILLING; gathers the wolves of the scene.
    AIRunAwayFromWolfBehaviour(AIWolfScaredCharacter* character, CharacterLocomotion* locomotion);

    void Update() override;
    const char* TypeName() const override { return "AIRunAwayFromWolfBehaviour"; }

    /// Stores a changed state.
    void SetState(State newState);
    /// The first wolf, in scene order, linked to this character's face or fewer than distanceBeforePoo
    /// steps away; the path finder's last path then leads to it. None without one.
    AIWolfCharacter* FindWolfChasingMe() const;
    /// The face beyond the edge straight along the direction, else the first side, else the other; none
    /// for a direction of about zero or no such edge.
    static NavFace* FindRunawayFace(const NavFace* currentFace, engine::Vector3 runningDirection);

    State currentState() const { return _currentState; }
    std::size_t wolfCount() const { return _wolves.size(); }

  private:
    /// In the character's face plane, from its centre toward the edge leading to the wolf; zero when
    /// neither a link nor the last path's first step gives one.
    engine::Vector3 DirectionToWolf(const NavFace* face, const NavFace* wolfFace) const;

    engine::Ref<AIWolfScaredCharacter> _scaredCharacter;
    engine::Ref<CharacterLocomotion> _characterLocomotion;
    std::vector<engine::Ref<AIWolfCharacter>> _wolves;
    State _currentState = State::CHILLING;
};

template <>
struct engine::EnumNames<AIRunAwayFromWolfBehaviour::State> {
    static constexpr engine::EnumName values[] = {{"CHILLING", 0}, {"RUNNINGAWAY", 1}};
};
