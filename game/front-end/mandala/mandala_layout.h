/*
 * Plain data with no behaviour of its own: a list of point definitions plus two groups of settings
 * for the whole figure, one for its shape in depth and one for its animation. Each group has its
 * own enabled switch, off by default, so a fresh layout is an empty figure with both switched off.
 * The enums carry fixed numbers, and the name tables at the end pair those same numbers with text.
 */
#pragma once
// MandalaLayout: a mandala figure described as data: one template per point of the figure, each with
// its follower and pen layout, and the figure's three-dimensional shaping and its animation over time.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/enum_names.h"
#include "game/front-end/mandala/mandala_follower_layout.h"
#include "game/front-end/mandala/mandala_pen_layout.h"

class MandalaLayout : public engine::Behaviour {
  public:
    enum class ThreeDeeShapeType : std::int32_t {
        FLAT = 0,
        SPHERE = 1,
        DONUT = 2,
        DIABOLO = 3,
        INVERTED_DIABOLO = 4
    };
    enum class ThreeDeeProjectionMode : std::int32_t { SIMPLE = 0, SPLITTED = 1, SINUSOIDAL = 2 };
    enum class FourDeeAnimationMode : std::int32_t {
        STATIC = 0,
        TRAIL_FREQUENCY = 1,
        TIME_AND_SPACE = 2,
        TIME_AND_SPACE_TRAIL_FREQUENCY = 3,
        KALEIDOSCOPE = 4,
    };

    // Keeps the follower and pen settings beside the template, so two points can share one prefab
    // and still differ in angle, distance or line style.
    struct PointDefinition {
        /// The template of one point, carrying a MandalaFollower and a MandalaPen on its root.
        engine::Ref<engine::GameObject> prefabToSpawn;
        MandalaFollowerLayout follower;
        MandalaPenLayout pen;
    };

    // Each member has a default, so switching enabled on alone still gives a complete set: a flat
    // shape with simple projection.
    struct ThreeDeeParams {
        bool enabled = false;
        ThreeDeeShapeType shapeType = ThreeDeeShapeType::FLAT;
        float sphereRadiusFactor = 1.0f;
        float donutInternalRadiusFactor = 1.0f;
        float diaboloSeparation = 0.5f;
        float diaboloLengthFactor = 1.0f;
        ThreeDeeProjectionMode projectionMode = ThreeDeeProjectionMode::SIMPLE;
        bool useBackProjection = false;
        float sinusoidWavelength = 10.0f;
    };

    struct FourDeeParams {
        bool enabled = false;
        FourDeeAnimationMode animationMode = FourDeeAnimationMode::STATIC;
        float animationPeriod = 3.0f;
        float lengthWavelength = 5.0f;
        engine::AnimationCurve kaleidoscopeAnimationCurve =
            engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
        float kaleidoscopeAnimationCurveDuration = 0.0f;
        // Starts with one factor of 1 instead of an empty list.
        std::vector<float> trailFrequencyFactor{1.0f};
    };

    std::vector<PointDefinition> points;
    ThreeDeeParams threeDeeParams;
    FourDeeParams fourDeeParams;
};

// The numbers here are written by hand and must match the enumerators above; a new or renumbered
// enumerator needs the same change in its table.
template <>
struct engine::EnumNames<MandalaLayout::ThreeDeeShapeType> {
    static constexpr engine::EnumName values[] = {
        {"FLAT", 0}, {"SPHERE", 1}, {"DONUT", 2}, {"DIABOLO", 3}, {"INVERTED_DIABOLO", 4}};
};
template <>
struct engine::EnumNames<MandalaLayout::ThreeDeeProjectionMode> {
    static constexpr engine::EnumName values[] = {{"SIMPLE", 0}, {"SPLITTED", 1}, {"SINUSOIDAL", 2}};
};
template <>
struct engine::EnumNames<MandalaLayout::FourDeeAnimationMode> {
    static constexpr engine::EnumName values[] = {{"STATIC", 0},
                                                  {"TRAIL_FREQUENCY", 1},
                                                  {"TIME_AND_SPACE", 2},
                                                  {"TIME_AND_SPACE_TRAIL_FREQUENCY", 3},
                                                  {"KALEIDOSCOPE", 4}};
};
