/*
 * Turns recorded input points into positions of a figure's points and multiplies one follower into
 * a symmetric set. The static GetPosition works as a chain: the layout picks an angle and a
 * radius, an optional hexagon caps the radius, ShapeDepth gives a depth from it, and the
 * projection and animation modes then flip or modulate that depth. Copies differ from their source
 * through the angle ratio, the angle offset and the follower id in their layouts, so the same
 * input point lands elsewhere for each. InitWithController has to run before SpawnSymmetries,
 * because copies are handed the source's controller, and without one a position is zero.
 */
#include "game/front-end/mandala/mandala_follower.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/instantiate.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_layout.h"
#include "game/front-end/mandala/mandala_pen.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// A square root that reads a negative value (a radius outside the shape's range) as no depth.
float SafeSqrt(float value) {
    return value > 0.0f ? std::sqrt(value) : 0.0f;
}

// Gives the unsigned-by-mode height for a radius; the caller applies projection and animation
// afterwards. SPHERE and DONUT need a ring of real width, while the two diabolo shapes are linear
// and skip that test.
float ShapeDepth(const MandalaLayout::ThreeDeeParams& params, const MandalaController& controller,
                 float largest, float smallest, float radius) {
    using Shape = MandalaLayout::ThreeDeeShapeType;
    // Rejects a radius at or past the outer edge, and a ring so thin that the sphere's division by
    // its width would blow up.
    const bool inRange = largest > radius && std::fabs(largest - smallest) > 0.001f;
    switch (params.shapeType) {
        case Shape::FLAT:
            return 0.0f;
        // A quarter-ellipse profile, highest at the inner edge. With largest 6, smallest 1 and
        // radius 4, along is 0.6, the root is 0.8 and the depth is 4.8 times the factor.
        case Shape::SPHERE: {
            if (!inRange) return 0.0f;
            const float along = (radius - smallest) / (largest - smallest);
            return largest * SafeSqrt(1.0f - along * along) * params.sphereRadiusFactor;
        }
        // A half circle across the ring, highest midway. With bounds 1 and 6 the middle is 3.5,
        // where the depth is 2.5 times the factor; at radius 1 it is 0.
        case Shape::DONUT: {
            if (!inRange) return 0.0f;
            const float half = (largest - smallest) / 2.0f;
            const float fromMiddle = radius - (smallest + largest) / 2.0f;
            return SafeSqrt(half * half - fromMiddle * fromMiddle) * params.donutInternalRadiusFactor;
        }
        case Shape::DIABOLO:
            return radius * params.diaboloLengthFactor + params.diaboloSeparation;
        // Mirrors the diabolo slope: highest at the centre, falling to the bare separation when
        // radius equals largest.
        case Shape::INVERTED_DIABOLO:
            return (largest - radius) * params.diaboloLengthFactor + params.diaboloSeparation;
    }
    D::Error("Mandala", "Unknown ThreeDeeShapeType in MandalaController layout", controller);
    return 0.0f;
}

}  // namespace

void MandalaFollower::InitWithController(MandalaController* mandalaController) {
    controller = mandalaController;
    // The counter is shared by all figures, so ids do not restart at 0 for a new one, and
    // initialising a follower again gives it a new id.
    layout.followerId = _followerFreeId++;
}

// This follower itself stands for the unturned place, so i = 0 adds at most a mirror. With degree
// 3 and mirroring, the copies are index 1 at 0 degrees, 2 and 3 at 120, and 4 and 5 at 240: even
// indices are rotations and odd ones mirrors, which keeps the names distinct. Alternating swaps
// the two directions at odd i.
void MandalaFollower::SpawnSymmetries() {
    const std::int32_t n = layout.degreeOfSymmetry;
    if (n <= 0) return;
    // The copies are made from this follower's layout as it stands, so read the settings once.
    const bool alternate = layout.alternateDirections;
    const bool mirror = layout.createMirror;
    for (std::int32_t i = 0; i < n; ++i) {
        const float angle = 360.0f / static_cast<float>(n) * static_cast<float>(i);
        const bool turnsBack = alternate && i % 2 == 1;
        if (i > 0) SpawnFollowerAtAngle(angle, turnsBack ? -1.0f : 1.0f, 2 * i);
        if (mirror) SpawnFollowerAtAngle(angle, turnsBack ? 1.0f : -1.0f, 2 * i + 1);
    }
}

MandalaFollower* MandalaFollower::SpawnFollowerAtAngle(float angle, float direction, std::int32_t index) {
    const engine::Quaternion rotation = engine::Quaternion::AngleAxis(angle, engine::Vector3::forward);
    engine::Transform* source = transform();
    engine::GameObject* copy = engine::Instantiate(gameObject(), source->parent());
    if (copy == nullptr) return nullptr;
    copy->transform()->SetLocalPositionAndRotation(rotation * source->localPosition(), rotation);

    auto* follower = copy->GetComponentInChildren<MandalaFollower>(true);
    if (follower == nullptr) return nullptr;
    follower->layout.angleRatio = layout.angleRatio * direction;
    // GetPosition reads the layout and not the transform's rotation, so the turn must be stored
    // here too. The offset is not multiplied by direction: for a source with ratio 1 and offset 0,
    // input at 30 degrees puts a mirror spawned at 120 on 90, and a plain copy on 150.
    follower->layout.angleOffset = layout.angleOffset + angle;
    // Only the pens of source followers invite touches.
    if (auto* pen = copy->GetComponent<MandalaPen>(); pen != nullptr && pen->layout.showTouchAttractPulse) {
        pen->layout.showTouchAttractPulse = false;
        pen->layout.starScale = 1.0f;
    }
    copy->name = gameObject()->name + std::to_string(index);
    follower->InitWithController(controller.Get());
    return follower;
}

engine::Vector3 MandalaFollower::GetPosition(const MandalaFollowerLayout& followerLayout,
                                             const MandalaController& c, const MandalaInputPoint& point,
                                             float angleAddition, float angleMultiplier,
                                             float distanceMultiplier) {
    using Distance = MandalaFollowerLayout::DistanceSource;
    using Angle = MandalaFollowerLayout::AngleSource;
    // The zero test avoids a division by zero; a negative completionLength ends up as 0 through
    // the clamp for lines of positive length.
    const float completion =
        c.completionLength != 0.0f ? Clamp01(point.lineLength / c.completionLength) : 0.0f;

    // Stays 0 for other angle sources, which leaves the follower at a fixed angle made of the
    // offset and the addition.
    float baseAngle = 0.0f;
    if (followerLayout.angleSource == Angle::Completion)
        baseAngle = completion * 360.0f;
    else if (followerLayout.angleSource == Angle::InputPolarAngle)
        baseAngle = point.polarAngle;
    const float theta =
        followerLayout.angleOffset + baseAngle * followerLayout.angleRatio * angleMultiplier + angleAddition;

    const float range = c.maxFollowDistance - c.minFollowDistance;
    float follow = 0.0f;
    switch (followerLayout.distanceSource) {
        case Distance::InputPolarDistance:
            // The recorded distance is read as a fraction: 0.5 between follow distances 1 and 6
            // gives 3.5.
            follow = c.minFollowDistance + Clamp01(point.polarDistance) * range;
            break;
        case Distance::Completion:
            follow = c.minFollowDistance + completion * range;
            break;
        case Distance::Constant:
            follow = c.maxFollowDistance;
            break;
    }

    const float k = followerLayout.distanceRatio * distanceMultiplier;
    // The offset is a fraction of maxFollowDistance, so 0.1 with a maximum of 6 adds 0.6 to the
    // radius.
    float radius = follow * k + followerLayout.distanceOffset * c.maxFollowDistance;
    float largest = (std::fabs(k) + followerLayout.distanceOffset) * c.maxFollowDistance;
    float smallest = c.minFollowDistance * std::fabs(k + followerLayout.distanceOffset);
    if (followerLayout.constrainDistanceByHex) {
        const float phi = GetAngleFromHexCorner(theta) * kDegToRad;
        // Distance to the hexagon's edge in direction theta. With ratio 1 and maximum 6 it is 6 at
        // a corner, where phi is 0, and about 5.196 at mid-edge, where phi is 30 degrees.
        const float limit =
            followerLayout.distanceRatio * c.maxFollowDistance / (std::cos(phi) + std::sin(phi) / 1.7320508f);
        radius = std::min(radius, limit);
        largest = std::min(largest, limit);
        // Keeps the bounds ordered after the cap; if they meet, SPHERE and DONUT give no depth.
        smallest = std::min(smallest, largest);
    }
    const float scaled = radius * c.displayScale;

    float depth = 0.0f;
    if (const MandalaLayout* figure = c.layout.Get()) {
        const MandalaLayout::ThreeDeeParams& three = figure->threeDeeParams;
        if (three.enabled && c.drawMandalaInThreeDee()) {
            depth = ShapeDepth(three, c, largest, smallest, scaled);
            switch (three.projectionMode) {
                case MandalaLayout::ThreeDeeProjectionMode::SIMPLE:
                    break;
                case MandalaLayout::ThreeDeeProjectionMode::SPLITTED:
                    // Copies spawned with direction -1 have the opposite ratio sign to their
                    // source, so the two sets go to opposite sides of the plane.
                    if (followerLayout.angleRatio < 0.0f) depth = -depth;
                    break;
                case MandalaLayout::ThreeDeeProjectionMode::SINUSOIDAL:
                    // The phase depends on line length alone, so the wave stands still along the
                    // line: with wavelength 10, a point at length 2.5 keeps its full depth and one
                    // at 5 drops to about 0.
                    depth *= std::sin(kTwoPi * point.lineLength / three.sinusoidWavelength);
                    break;
                default:
                    D::Error("Mandala", "Unknown ThreeDeeProjectionMode in MandalaController layout", c);
                    break;
            }
        }
        // Animation multiplies the depth found above, so it has no effect while that depth is 0,
        // as when the 3D settings are off.
        const MandalaLayout::FourDeeParams& four = figure->fourDeeParams;
        if (four.enabled && c.isAnimatingMandalaPoints) {
            const float t = c.mandalaAnimationElapsedTime;
            float g = 1.0f;
            if (!four.trailFrequencyFactor.empty()) {
                // The count is made signed so that the remainder of a negative id stays negative
                // until count is added: id -1 with three factors gives slot 2.
                const auto count = static_cast<std::int32_t>(four.trailFrequencyFactor.size());
                // A negative id (a follower never initialised) still picks a factor inside the array.
                const std::int32_t slot = ((followerLayout.followerId % count) + count) % count;
                g = four.trailFrequencyFactor[static_cast<std::size_t>(slot)];
            }
            using Mode = MandalaLayout::FourDeeAnimationMode;
            switch (four.animationMode) {
                case Mode::STATIC:
                case Mode::KALEIDOSCOPE:
                    break;
                case Mode::TRAIL_FREQUENCY:
                    // Time alone drives this mode, so all points of one follower rise and fall
                    // together, g times per period.
                    depth *= std::sin(kTwoPi * g * t / four.animationPeriod);
                    break;
                case Mode::TIME_AND_SPACE:
                    // Adding the length term shifts the phase along the line, so points half a
                    // lengthWavelength apart have opposite factors at any moment.
                    depth *= std::sin(kTwoPi *
                                      (t / four.animationPeriod + point.lineLength / four.lengthWavelength));
                    break;
                case Mode::TIME_AND_SPACE_TRAIL_FREQUENCY:
                    depth *= std::sin(
                        kTwoPi * (g * t / four.animationPeriod + point.lineLength / four.lengthWavelength));
                    break;
                default:
                    D::Error("Mandala", "Unknown ThreeDeeAnimationMode in MandalaController layout", c);
                    break;
            }
        }
    }
    const float radians = theta * kDegToRad;
    return {scaled * std::sin(radians), scaled * std::cos(radians), depth};
}

engine::Vector3 MandalaFollower::GetPosition(const MandalaInputPoint& inputPoint) const {
    const MandalaController* c = controller.Get();
    if (c == nullptr) return engine::Vector3::zero;
    return GetPosition(layout, *c, inputPoint, 0.0f, 1.0f, 1.0f);
}

// At param 0 the follower sits at the previous point, at 1 on the current one. The blend runs
// straight between the two finished positions, not through the angle and distance.
void MandalaFollower::UpdatePosition(const MandalaInputPoint& currentInputPoint,
                                     const MandalaInputPoint& prevInputPoint, float param) {
    transform()->SetLocalPosition(
        engine::Vector3::Lerp(GetPosition(prevInputPoint), GetPosition(currentInputPoint), Clamp01(param)));
}

float MandalaFollower::GetAngleFromHexCorner(float angle) {
    // The remainder keeps the sign of the angle, and the hexagon is symmetric about its corners,
    // so the absolute value suffices: -70 gives 10, and 50 folds back to 10.
    const float fromCorner = std::fabs(std::fmod(angle, 60.0f));
    return fromCorner > 30.0f ? 60.0f - fromCorner : fromCorner;
}

void MandalaFollower::RegisterType(engine::TypeBuilder<MandalaFollower>& builder) {
    // The controller is not registered here; InitWithController assigns it at run time.
    builder.Field("layout", &MandalaFollower::layout);
}
