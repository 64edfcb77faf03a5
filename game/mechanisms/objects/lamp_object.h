#pragma once
// LampObject: a lamp that is lit while its level-scripting triggers say so. A trigger counts as lit when
// it has fired (`triggered`), or when it is switched off (`triggerEnabled` unset) without having fired.
// Each frame the triggers are applied one after another: an unlit lamp turns on at a lit trigger and a
// lit one turns off at an unlit trigger, so a lamp with one lit and one unlit trigger flips every frame.
// Turning re-targets the blends of the box, the light and every lamp face below, over 0.2 s, so a turn
// back within that time continues from where the blend was.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine
namespace GameLogic {
class Trigger;
}
class LampFace;

class LampObject : public engine::Behaviour {
  public:
    /// Seconds a turn on or off blends over.
    static constexpr float kDefaultStateChangeDuration = 0.2f;

    std::vector<engine::Ref<GameLogic::Trigger>> triggers;
    engine::Ref<engine::Renderer> box;
    engine::Ref<engine::Renderer> sphereLight;
    engine::Ref<engine::Material> boxOffMaterial;
    engine::Ref<engine::Material> boxOnMaterial;
    engine::Ref<engine::Material> lightOffMaterial;
    engine::Ref<engine::Material> lightOnMaterial;
    engine::Ref<engine::ParticleSystem> glowParticles;

    /// The lamp faces on the object and below it.
    void Start() override;
    void Update() override;

    /// For scene logic. While playing, blends the box and the light to their on looks and plays the
    /// glow; in the editor, sets the on looks as the shared materials. Then every lamp face follows.
    void TurnOn();
    /// The mirror of TurnOn, stopping the glow.
    void TurnOff();

    bool isOn() const { return _isOn; }
    const std::vector<engine::Ref<LampFace>>& lampFaces() const { return _lampFaces; }
    float stateChangeDuration() const { return _stateChangeDuration; }

    static void RegisterType(engine::TypeBuilder<LampObject>& builder);

  private:
    std::vector<engine::Ref<LampFace>> _lampFaces;
    float _stateChangeDuration = kDefaultStateChangeDuration;
    bool _isOn = false;
};
