#pragma once
// FloorTriggerVisuals: shows the trigger on its object as a floor button: pressed down while the trigger
// is on or disabled, up otherwise, with a material for each. A change plays the button's clip from its
// start; the start step and ForceUpdateVisualStatus show the end pose at once.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animation;
class AnimationClip;
class Material;
class Renderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Trigger;

class FloorTriggerVisuals : public engine::Behaviour {
  public:
    engine::Ref<engine::Renderer> indicatorRenderer;
    /// Kept for scene data; the clips move the platform.
    engine::Ref<engine::Transform> buttonPlatform;
    engine::Ref<engine::Material> upMaterial;
    engine::Ref<engine::Material> downMaterial;
    /// Played by name on the clip player found among the object's children.
    engine::Ref<engine::AnimationClip> movingDownAnimation;
    engine::Ref<engine::AnimationClip> movingUpAnimation;

    void Start() override;
    void Update() override;

    /// Shows the end pose of the trigger's current state at once (also after a resume replay).
    void ForceUpdateVisualStatus();

    bool isUp() const { return _isUp; }

    static void RegisterType(engine::TypeBuilder<FloorTriggerVisuals>& builder);

  private:
    void PlayDownAnimation();
    void PlayUpAnimation();
    void SetMaterial(engine::Material* material);
    /// Plays the named clip alone; from its start, or standing at its end.
    void PlayClip(const std::string& clipName, bool atEnd);

    engine::Ref<Trigger> _trigger;
    engine::Ref<engine::Animation> _animation;
    // Per instance: two buttons with different clips each play their own.
    std::string _movingDownAnimName;
    std::string _movingUpAnimName;
    bool _isUp = true;
};

}  // namespace GameLogic
