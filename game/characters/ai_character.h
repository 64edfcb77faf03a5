#pragma once
// AICharacter: the base of behaviour-driven characters, as navigation, the doors and the zoom read it:
// its locomotion, its ids, the process-wide list of enabled characters, and the commands whose base
// forms only report that a derived character must answer them.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/characters/base_character_locomotion.h"

class NavEdge;
class NavFace;

class AICharacter : public engine::Behaviour {
  public:
    /// May be none.
    engine::Ref<BaseCharacterLocomotion> baseCharLocomotion;
    /// The developer teleport finds a character by this number.
    std::int32_t debugId = 0;
    /// How many faces beyond a door a leaving character walks.
    std::int32_t exitDoorFaceDistance = 1;

    /// Every enabled character, in the order of enabling; destroyed ones read none until dropped.
    static const std::vector<engine::Ref<AICharacter>>& allCharacters() { return _allCharacters; }

    void OnEnable() override;
    void OnDisable() override;

    virtual bool CanUseDoors() const { return true; }
    /// Tap navigation commands the character only while this holds: always without a locomotion, else
    /// not while it stands on a door's face or is stepping onto one.
    bool CanReceiveInput() const;
    /// Walk to the face. The base logs "Unimplemented".
    virtual void NavigateTo(NavFace* destination);
    /// Place the character on the face, facing along the transform when one is given. The base logs
    /// "Unimplemented".
    virtual void TeleportToNav(NavFace* destination, engine::Transform* facingDir);
    virtual void TeleportToNavEdge(NavFace* destination, NavEdge* navEdge, engine::Transform* facingDir);

  private:
    static inline std::vector<engine::Ref<AICharacter>> _allCharacters;
};
