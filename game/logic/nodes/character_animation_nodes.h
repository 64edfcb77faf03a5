#pragma once
// Level-graph nodes that animate characters and scene objects at once: play a character's animation
// routine (waiting for its end or not), fire an animator trigger, end a character's animator state,
// set a clip player's default clip, and shift an object in depth. A missing designer target gets a
// "Sequencer" line and Error, so the graph goes on.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/task_node.h"

class AICharacter;

namespace engine {
class Animation;
class AnimationClip;
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

/// Runs the character's animation routine (teleporting after it when asked); with waitForComplete the
/// node finishes when the routine ends, else at once. In a replay it never waits.
class PlayCharacterAnimation : public TaskNode {
  public:
    engine::Ref<AICharacter> targetCharacter;
    engine::Ref<engine::AnimationClip> clip;
    bool waitForComplete = true;
    bool teleportAfterAnimation = false;
    engine::Ref<engine::Transform> teleportLocation;
    bool moveToIdleOnCompletion = true;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    /// "Character Animation\n<clip>", "NULL" without a clip.
    std::string info() const override;

    static void RegisterType(engine::TypeBuilder<PlayCharacterAnimation>& builder);

  private:
    engine::Routine CharacterRoutine(AICharacter& character);
    engine::Routine RunThenFinish(engine::Routine routine);
};

class AnimationTriggerNode : public TaskNode {
  public:
    engine::Ref<engine::Animator> animator;
    std::string triggerToPlay;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Trigger " + triggerToPlay; }
    std::string icon() const override { return "\xEF\x89\x96"; }  // U+F256

    static void RegisterType(engine::TypeBuilder<AnimationTriggerNode>& builder);
};

/// Ends the current state of the character's animator; the replay form leaves the animator alone.
class KillCharacterAnimation : public TaskNode {
  public:
    engine::Ref<AICharacter> targetCharacter;

    void OnExecute() override;
    void FastForwardExecute() override { Finish(); }
    std::string info() const override { return "Stop Character Animation"; }

    static void RegisterType(engine::TypeBuilder<KillCharacterAnimation>& builder);
};

class SetDefaultAnimationClip : public TaskNode {
  public:
    engine::Ref<engine::Animation> animationComponent;
    engine::Ref<engine::AnimationClip> animationClip;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "SetDefaultClip"; }

    static void RegisterType(engine::TypeBuilder<SetDefaultAnimationClip>& builder);
};

/// Moves the target by (d, -d, d) in world space: d is depth away from the camera, -depth towards it.
class MoveInDepth : public TaskNode {
  public:
    enum class Mode : std::int32_t { AwayFromCamera = 0, TowardsCamera = 1 };

    Mode mode = Mode::AwayFromCamera;
    engine::Ref<engine::Transform> target;
    std::int32_t depth = 0;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string icon() const override { return "\xEF\x8A\x92"; }  // U+F292

    static void RegisterType(engine::TypeBuilder<MoveInDepth>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::MoveInDepth::Mode> {
    static constexpr engine::EnumName values[] = {{"AwayFromCamera", 0}, {"TowardsCamera", 1}};
};
