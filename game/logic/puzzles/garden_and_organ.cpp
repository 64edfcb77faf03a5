/*
 * Turns the displacement of Movers into puzzle feedback, polled in Update. Two components feed a
 * pair of sliders through DoubleSliderBlend: one samples an animation clip, the other blends a
 * material shared by its renderers. OrganLock runs a loop between sensors, keys and a lock:
 * UpdateBars raises each key in proportion to its met sensors, and UpdateLock opens the lock by
 * one unit per leading raised key. The lock's own displacement then feeds back into UpdateBars,
 * where it decides which keys stay full.
 */
#include "game/logic/puzzles/garden_and_organ.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/logic/sensor.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

// The result is not clamped, so a displacement outside the limits gives a share outside 0 to 1.
// For example, current 3 with min 1 and range 4 gives 0.5.
float DoubleSliderBlend::Share(float current, float min, float range) {
    return range > 0.0f ? (current - min) / range : 1.0f;
}

// With vertical 0.2 and horizontal 0.75 this is 0.2 + 0.6 * 0.75 = 0.65, or 0.35 inverted. At
// horizontal 0.5 the result is 0.5 whatever the vertical slider reads. Only horizontal is clamped
// here.
float DoubleSliderBlend::Mix(float vertical, float horizontal, bool invert) {
    const float w = vertical + ((1.0f - vertical) - vertical) * std::clamp(horizontal, 0.0f, 1.0f);
    return invert ? 1.0f - w : w;
}

namespace {

// Reads the limits afresh on each call, unlike the material blend, which keeps the values it took
// in Start.
float ShareOf(const Mover& mover) {
    return DoubleSliderBlend::Share(mover.motionInfo.CurrentDisplacement, mover.limits.minDisplacement,
                                    mover.limits.GetDisplacementRange());
}

}  // namespace

// ---- Garden_DoubleGearAnimationDriver -----------------------------------------------------------------

void Garden_DoubleGearAnimationDriver::Update() {
    if (!verticalDragger || !horizontalDragger) return;
    // A slider without a range reads as fully at its maximum here too, as the blend below has it.
    const float target =
        DoubleSliderBlend::Mix(ShareOf(*verticalDragger), ShareOf(*horizontalDragger), invert);
    // Closes a share of the remaining gap per call: a factor of 0.25 turns a gap of 0.8 into 0.6,
    // 1 lands on the target at once and 0 freezes the pose. This comes before the clip check, so
    // the followed value keeps up even while there is nothing to sample.
    _animationTime += (target - _animationTime) * std::clamp(lazyFollowFactor, 0.0f, 1.0f);
    engine::Animation* animation = animationOutput.Get();
    if (animation == nullptr || animation->clip() == nullptr) return;
    // The mix is passed on as the clip time without scaling by the clip's length.
    animation->clip()->SampleAnimation(animation->gameObject(), _animationTime);
}

void Garden_DoubleGearAnimationDriver::RegisterType(
    engine::TypeBuilder<Garden_DoubleGearAnimationDriver>& builder) {
    builder.Field("verticalDragger", &Garden_DoubleGearAnimationDriver::verticalDragger)
        .Field("horizontalDragger", &Garden_DoubleGearAnimationDriver::horizontalDragger)
        .Field("animationOutput", &Garden_DoubleGearAnimationDriver::animationOutput)
        .Field("_animationTime", &Garden_DoubleGearAnimationDriver::_animationTime)
        .Field("lazyFollowFactor", &Garden_DoubleGearAnimationDriver::lazyFollowFactor)
        .Field("invert", &Garden_DoubleGearAnimationDriver::invert);
}

// ---- Garden_DoubleGearedBlendByMover ------------------------------------------------------------------

void Garden_DoubleGearedBlendByMover::Start() {
    // Minimum and range are taken once, so limits changed later do not reach UpdateMaterial. A
    // missing dragger keeps the defaults, 0 and 1.
    if (verticalDragger) {
        _minDisplacementVerticalDragger = verticalDragger->limits.minDisplacement;
        _rangeVerticalDragger = verticalDragger->limits.GetDisplacementRange();
    }
    if (horizontalDragger) {
        _minDisplacementHorizontalDragger = horizontalDragger->limits.minDisplacement;
        _rangeHorizontalDragger = horizontalDragger->limits.GetDisplacementRange();
    }
    // Clearing _isCorrect makes Update return early from then on, and the renderers keep the
    // materials they had.
    if (!materialMin || !materialMax) {
        _isCorrect = false;
        D::Error("Shader",
                 "Blending materials using Garden_DoubleGearedBlendByMover with no materials: " +
                     gameObject()->name,
                 this);
        return;
    }
    // The blend gets a material of its own to write to, so materialMin can go on serving as one
    // end of it.
    _commonMaterial = engine::Material::Create(*materialMin);
    _commonMaterial->name = "Garden_DoubleGearedBlendByMover_" + gameObject()->name;
    for (const engine::Ref<engine::Renderer>& renderer : targetRenderers)
        if (renderer) renderer->SetSharedMaterial(_commonMaterial.Get());
    const float vertical = verticalDragger ? verticalDragger->motionInfo.CurrentDisplacement : 0.0f;
    const float horizontal = horizontalDragger ? horizontalDragger->motionInfo.CurrentDisplacement : 0.0f;
    // Blends once without waiting for movement, and gives Update its first displacements to
    // compare with. A missing dragger counts as displacement 0.
    UpdateMaterial(vertical, horizontal);
}

void Garden_DoubleGearedBlendByMover::UpdateMaterial(float vertical, float horizontal) {
    const float v =
        DoubleSliderBlend::Share(vertical, _minDisplacementVerticalDragger, _rangeVerticalDragger);
    const float h =
        DoubleSliderBlend::Share(horizontal, _minDisplacementHorizontalDragger, _rangeHorizontalDragger);
    MaterialBlendService::BlendMaterial(_commonMaterial.Get(), materialMin.Get(), materialMax.Get(),
                                        DoubleSliderBlend::Mix(v, h, invert));
    // The raw displacements are stored, not the shares, because Update compares displacements.
    _previousDisplacementVerticalDragger = vertical;
    _previousDisplacementHorizontalDragger = horizontal;
}

void Garden_DoubleGearedBlendByMover::Update() {
    if (!_isCorrect || !verticalDragger || !horizontalDragger || !_commonMaterial) return;
    const float vertical = verticalDragger->motionInfo.CurrentDisplacement;
    const float horizontal = horizontalDragger->motionInfo.CurrentDisplacement;
    // The comparison is with the last blended displacement, not the last frame's, so slow movement
    // adds up: at 0.004 a frame, the third frame reaches 0.012 and blends.
    if (std::abs(vertical - _previousDisplacementVerticalDragger) > 0.01f ||
        std::abs(horizontal - _previousDisplacementHorizontalDragger) > 0.01f)
        UpdateMaterial(vertical, horizontal);
}

// The cached limits and previous displacements are not registered; Start fills them from the
// draggers.
void Garden_DoubleGearedBlendByMover::RegisterType(
    engine::TypeBuilder<Garden_DoubleGearedBlendByMover>& builder) {
    builder.Field("verticalDragger", &Garden_DoubleGearedBlendByMover::verticalDragger)
        .Field("horizontalDragger", &Garden_DoubleGearedBlendByMover::horizontalDragger)
        .Field("invert", &Garden_DoubleGearedBlendByMover::invert)
        .Field("materialMin", &Garden_DoubleGearedBlendByMover::materialMin)
        .Field("materialMax", &Garden_DoubleGearedBlendByMover::materialMax)
        .Field("targetRenderers", &Garden_DoubleGearedBlendByMover::targetRenderers)
        .Field("_isCorrect", &Garden_DoubleGearedBlendByMover::_isCorrect);
}

// ---- OrganLock ----------------------------------------------------------------------------------------

namespace {
/// A key counts as raised within this of its maximum (strictly).
constexpr float kRaisedTolerance = 0.05f;
}  // namespace

void OrganLock::Awake() {
    if (!lockMover) lockMover = GetComponent<Mover>();
}

void OrganLock::Update() {
    Mover* lock = lockMover.Get();
    if (lock == nullptr) return;
    UpdateLock(*lock);
    UpdateBars(*lock);
}

void OrganLock::UpdateLock(Mover& lock) {
    // Must be read before SetLimits overwrites it: it holds the count from the previous call, or
    // the authored maximum on the first.
    const float previousMaximum = lock.limits.maxDisplacement;
    int raised = 0;
    // Counts the unbroken run of raised keys from the front. With keys raised, raised, low, raised
    // the count is 2, and a key without a mover ends the run too.
    for (const OrganKey& key : organKeys) {
        const Mover* mover = key.keyMover.Get();
        if (mover == nullptr || !(std::abs(mover->motionInfo.CurrentDisplacement -
                                           mover->limits.maxDisplacement) < kRaisedTolerance))
            break;
        ++raised;
    }
    lock.SetLimits(0.0f, static_cast<float>(raised));
    // Only a growing count starts the move, so a steady count does not start a new coroutine every
    // frame. A falling count just lowers the limit.
    if (previousMaximum < static_cast<float>(raised) && lockDriver)
        lockDriver->StartCoroutine(lockDriver->MoveToMax(lockMoveTime));
}

void OrganLock::UpdateBars(const Mover& lock) {
    for (std::size_t i = 0; i < organKeys.size(); ++i) {
        OrganKey& key = organKeys[i];
        const int sensors = static_cast<int>(key.organSensors.size());
        int holding = 0;
        // Key i is held once the lock stands at i + 0.05 or more. At displacement 1, key 0 is held
        // (0.95 >= 0) but key 1 still follows its sensors; at 0 no key is held.
        if (lock.motionInfo.CurrentDisplacement - kRaisedTolerance >= static_cast<float>(i)) {
            // The lock has passed this key: it stays full.
            holding = sensors;
        } else {
            for (const engine::Ref<Sensor>& sensor : key.organSensors)
                if (sensor && sensor->AreConditionsMet()) ++holding;
        }
        if (holding == key.numConditionsTrue) continue;
        // Moves start on a change of count only, so a running one is not restarted each frame. The
        // count is stored before the checks below, so a key skipped there is not tried again until
        // its count changes.
        key.numConditionsTrue = holding;
        Mover* mover = key.keyMover.Get();
        EaseDriver* driver = key.keyDriver.Get();
        // The sensor test also keeps the division below from dividing by zero.
        if (mover == nullptr || driver == nullptr || sensors == 0) continue;
        const float range = mover->limits.GetDisplacementRange();
        // With 3 of 4 sensors met, minimum 0 and range 2, the target is 1.5.
        const float target =
            mover->limits.minDisplacement + static_cast<float>(holding) / static_cast<float>(sensors) * range;
        // The time scales with the distance left, so a full-range travel takes barRaiseTime. Going
        // from 0.5 to 1.5 in a range of 2 takes half of it.
        const float duration =
            range != 0.0f ? barRaiseTime * std::abs(target - mover->motionInfo.CurrentDisplacement) / range
                          : 0.0f;
        driver->fakeInteraction(true);
        driver->StartCoroutine(driver->MoveToValue(target, duration));
    }
}

void OrganLock::RegisterType(engine::TypeBuilder<OrganLock>& builder) {
    builder.Field("lockMoveTime", &OrganLock::lockMoveTime)
        .Field("lockMover", &OrganLock::lockMover)
        .Field("lockDriver", &OrganLock::lockDriver)
        .Field("barRaiseTime", &OrganLock::barRaiseTime)
        .Field("organKeys", &OrganLock::organKeys);
}

}  // namespace GameLogic
