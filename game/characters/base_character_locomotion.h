#pragma once
// BaseCharacterLocomotion: the component that puts a character (or a totem) on the navigation graph. It
// owns the character's step for its life, so "where is the character" always has one face for an answer
// once it is placed, and it declares the commands through which behaviours, doors, sensors and logic
// nodes move it; the walking locomotions and the totem carry them out. As a saveable component it keeps
// a record of the face the character stands on and its rotation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "game/characters/character_save_data.h"
#include "game/characters/loco_step.h"
#include "game/logic/save.h"
#include "game/world/nav/a_star_pathfinder.h"

class NavEdge;
class NavFace;

namespace engine {
class Object;
class Transform;
}  // namespace engine

class BaseCharacterLocomotion : public GameLogic::Save {
  public:
    /// NavEdgeLink::NavLinkType bits the character may cross, plus Blocker (16) to ignore blockers.
    std::int32_t navPermissions = 0;

    /// The step the character is on; never null, rewritten in place. Before the character is placed
    /// its faces are none.
    LocoStep* currentStep() { return &_currentStep; }
    const LocoStep* currentStep() const { return &_currentStep; }
    /// The face of the step's active half; none before the character is placed.
    NavFace* currentFace() const { return _currentStep.currentFace(); }
    /// True while a walking locomotion is in a moving state.
    bool isMoving() const { return _moving; }
    /// False lets the mover's character detector ignore this character.
    virtual bool shouldRetractHandles() const { return true; }
    const CharacterSaveData& saveData() const { return _saveData; }

    /// The set-up step: characters load after movers and totems; the record is made and filled.
    void Awake() override;

    // ---- Save --------------------------------------------------------------------------------------
    /// The face the character left while moving (so a restore never lands it mid-step), else the face
    /// it stands on, else its own position; and its rotation.
    void UpdateSaveData() override;
    void OnSave() override {}
    void OnLoad() override {}
    std::string SaveToJson() override;
    /// Reads the record and teleports to the face nearest its position through Teleport(face, rotation).
    /// Text that cannot be read logs an error and leaves the record and the character as they were.
    void LoadFromJson(const std::string& json) override;

    // ---- Commands; the base does nothing -----------------------------------------------------------
    virtual NavFace* GetDestination() const { return nullptr; }
    virtual void Teleport(NavFace* destination, engine::Quaternion orientation);
    virtual void Teleport(NavFace* destination, engine::Transform* facingDir);
    virtual void TeleportToEdge(NavFace* destination, NavEdge* destinationEdge, engine::Transform* facingDir);
    virtual void QueuePath(const std::vector<AStarPathfinder::PathStep>& newPath);
    virtual void ClearPath() {}
    virtual void RemovePathStepsNotInProgress() {}
    virtual void RemoveLastPathStep() {}
    virtual void ProgressPath() {}
    virtual bool FutureStepDestinationIsDoor() const { return false; }

    /// The locomotions' diagnostic trace: gated by the child or the mother switch, by whether the object
    /// carries a child character. The trace is off in this build and writes nothing.
    virtual void Log(std::string_view message, const engine::Object* context) const;

  protected:
    bool _moving = false;

  private:
    LocoStep _currentStep;
    CharacterSaveData _saveData;
};
