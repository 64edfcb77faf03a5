#pragma once
// Level-graph nodes that stop, walk and teleport characters. The walk and the teleport pick their face
// with one nearest-face search over the navigation service's faces (ties go to the later face); a node
// with no character to move (neither its own nor the tap input's default) or no face to go to gets a
// "Sequencer" line and Error, so the graph goes on.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/logic/task_node.h"

class AICharacter;
class BaseCharacterLocomotion;
class NavFace;
class SubtractedCharacterLocomotion;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

/// The face of the navigation service nearest `point` (straight-line distance to each face's centre,
/// disabled faces included; among equal distances the later face in the list); none without faces.
NavFace* ClosestNavFace(const engine::Vector3& point);

/// Stops a character after the step it is on; with waitForFinish the node finishes once the
/// locomotion stands still (within its start when it already does). The replay form never waits.
class AICharacterStopNode : public TaskNode {
  public:
    engine::Ref<AICharacter> character;
    bool waitForFinish = true;

    void OnExecute() override;
    void FastForwardExecute() override;
    /// "Stop Veyla", "Stop " without a character.
    std::string info() const override;
    std::string icon() const override { return "\xEF\x89\x96"; }  // U+F256

    static void RegisterType(engine::TypeBuilder<AICharacterStopNode>& builder);

  private:
    BaseCharacterLocomotion* Locomotion() const;
};

/// AICharacterStopNode acting on a walking locomotion directly.
class CharacterStopNode : public TaskNode {
  public:
    engine::Ref<SubtractedCharacterLocomotion> character;
    bool waitForFinish = true;

    void OnExecute() override;
    void FastForwardExecute() override;
    std::string info() const override;
    std::string icon() const override { return "\xEF\x89\x96"; }  // U+F256

    static void RegisterType(engine::TypeBuilder<CharacterStopNode>& builder);
};

/// Walks a character (its own, else the tap input's default) to the face nearest `target`, or
/// teleports it there. The node finishes on the frame the character's current face is the target
/// (also moving, unless checkIfMoving is clear; within tolerance of the centre with checkWithDistance);
/// a walk that stops short or finds no path is asked again every frame while the character stands.
class AutoWalkVeyla : public TaskNode {
  public:
    engine::Ref<engine::Transform> target;
    bool teleport = false;
    bool checkWithDistance = false;
    bool checkIfMoving = true;
    float tolerance = 0.01f;
    engine::Ref<AICharacter> character;
    /// The face of the last search.
    NavFace* closestNavFace = nullptr;

    void SetFakeTouchInput(bool enable) { _fakeTouchInput = enable; }
    bool fakeTouchInput() const { return _fakeTouchInput; }
    NavFace* GetClosestNav() const;

    void OnExecute() override;
    void Tick() override;
    /// Teleports to the nearest face and finishes.
    void FastForwardExecute() override;
    std::string info() const override { return "Walk To"; }
    std::string icon() const override { return "\xEF\x8A\x92"; }  // U+F292

    static void RegisterType(engine::TypeBuilder<AutoWalkVeyla>& builder);

  private:
    bool _fakeTouchInput = false;

    /// Fills closestNavFace and character; false (logged, Error) when either is missing.
    bool Resolve();
};

/// Teleports a character (its own, else the tap input's default) to the face nearest its position
/// plus Direction. The replay form uses the face held from the last run, searching when none is held
/// (a resume replay runs the node in a scene where it never ran).
class TeleportIndirection : public TaskNode {
  public:
    engine::Vector3 Direction;
    engine::Ref<AICharacter> character;
    NavFace* closestNavFace = nullptr;

    NavFace* GetClosestNav() const;

    void OnExecute() override;
    void FastForwardExecute() override;
    std::string icon() const override { return "\xEF\x8A\x92"; }  // U+F292

    static void RegisterType(engine::TypeBuilder<TeleportIndirection>& builder);

  private:
    void Teleport(bool search);
};

}  // namespace GameLogic
