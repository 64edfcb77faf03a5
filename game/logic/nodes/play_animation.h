#pragma once
// PlayAnimation: a level-graph node that plays a clip on any animated scene object, either on its clip
// player (a span of the clip from startTime to endTime, at a speed or over a duration, forwards or
// backwards, ending posed at endTime) or on its animator (a state by name from startTime, ending when
// the state completes or is left). The replay form poses the end at once.

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/task_node.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class PlayAnimation : public TaskNode {
  public:
    enum class Timings : std::int32_t { Speed = 0, Duration = 1 };

    engine::Ref<engine::GameObject> targetObject;
    bool useLegacyAnimation = false;
    engine::Ref<engine::AnimationClip> clip;
    /// Authoring only.
    std::int32_t selectedClipIndex = 0;
    bool reverse = false;
    float startTime = 0.0f;
    float endTime = 0.0f;
    Timings timing = Timings::Speed;
    float speed = 1.0f;
    float duration = 1.0f;
    /// The animator state to play.
    std::string animationName;
    /// False makes the node fail; cleared at initialisation when the target has no component to play on.
    bool canAnimate = false;
    bool moveToIdleOnCompletion = true;
    /// The clip's name after initialisation.
    std::string clipNameToPlay;

    /// Finds the clip player or animator on the target or below it.
    void OnInit() override;
    void OnExecute() override;
    void Tick() override;
    void FastForwardExecute() override;
    /// "Animation\n<clip>", "NONE" without a clip.
    std::string info() const override;

    engine::Animation* animationComponent() const { return _animationComponent.Get(); }
    engine::Animator* animatorComponent() const { return _animatorComponent.Get(); }

    static void RegisterType(engine::TypeBuilder<PlayAnimation>& builder);

  private:
    engine::Ref<engine::Animation> _animationComponent;
    engine::Ref<engine::Animator> _animatorComponent;
    /// Set when initialisation found nothing to play on (reported at start).
    bool _nothingToAnimate = false;

    bool LegacyReady() const;
    engine::AnimationState* LegacyState() const;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::PlayAnimation::Timings> {
    static constexpr engine::EnumName values[] = {{"Speed", 0}, {"Duration", 1}};
};
