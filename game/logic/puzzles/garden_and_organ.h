#pragma once
// The garden's two-slider animation and material blend, and the organ whose keys rise as puzzle
// conditions are met and unlock a slider one unit per key raised in order.

#include <limits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animation;
class Material;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine
class EaseDriver;
class Mover;

namespace GameLogic {

class Sensor;

/// The two sliders' shared reading: v from the vertical slider, morphed by the horizontal one towards
/// its mirror 1 - v, then mirrored once more when inverted.
struct DoubleSliderBlend {
    static float Mix(float vertical, float horizontal, bool invert);
    /// (current - min) / range; a slider without a range counts as fully at its maximum.
    static float Share(float current, float min, float range);
};

class Garden_DoubleGearAnimationDriver : public engine::Behaviour {
  public:
    engine::Ref<Mover> verticalDragger;
    engine::Ref<Mover> horizontalDragger;
    engine::Ref<engine::Animation> animationOutput;
    float _animationTime = 0.0f;
    float lazyFollowFactor = 1.0f;
    bool invert = false;

    void Update() override;

    static void RegisterType(engine::TypeBuilder<Garden_DoubleGearAnimationDriver>& builder);
};

class Garden_DoubleGearedBlendByMover : public engine::Behaviour {
  public:
    engine::Ref<Mover> verticalDragger;
    engine::Ref<Mover> horizontalDragger;
    bool invert = false;
    engine::Ref<engine::Material> materialMin;
    engine::Ref<engine::Material> materialMax;
    std::vector<engine::Ref<engine::Renderer>> targetRenderers;
    /// One copy of materialMin shared by every target renderer.
    engine::Ref<engine::Material> _commonMaterial;
    bool _isCorrect = true;
    float _minDisplacementVerticalDragger = 0.0f;
    float _rangeVerticalDragger = 1.0f;
    float _previousDisplacementVerticalDragger = std::numeric_limits<float>::max();
    float _minDisplacementHorizontalDragger = 0.0f;
    float _rangeHorizontalDragger = 1.0f;
    float _previousDisplacementHorizontalDragger = std::numeric_limits<float>::max();

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<Garden_DoubleGearedBlendByMover>& builder);

  private:
    void UpdateMaterial(float vertical, float horizontal);
};

class OrganLock : public engine::Behaviour {
  public:
    struct OrganKey {
        std::vector<engine::Ref<Sensor>> organSensors;
        engine::Ref<Mover> keyMover;
        engine::Ref<EaseDriver> keyDriver;
        int numConditionsTrue = 0;
    };

    float lockMoveTime = 1.0f;
    /// Unset: the Mover on this object, taken at set-up.
    engine::Ref<Mover> lockMover;
    engine::Ref<EaseDriver> lockDriver;
    float barRaiseTime = 1.0f;
    std::vector<OrganKey> organKeys;

    void Awake() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<OrganLock>& builder);

  private:
    void UpdateLock(Mover& lock);
    void UpdateBars(const Mover& lock);
};

}  // namespace GameLogic
