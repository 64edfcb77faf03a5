#pragma once
// FrameTransform: a rigid frame (rotation, then translation) with composition, inversion and point
// transfer, used by the older dragger and rotator drivers. Products and inverses are new frames; their
// operands are left unchanged.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

class FrameTransform {
  public:
    engine::Quaternion Orientation = engine::Quaternion::identity;
    engine::Vector3 Translation;

    /// Identity rotation, zero translation.
    static const FrameTransform identity;

    FrameTransform() = default;
    FrameTransform(engine::Quaternion orientation, engine::Vector3 translation)
        : Orientation(orientation), Translation(translation) {}
    /// The transform's local pose when relativeToParent, else its world pose; none gives identity.
    FrameTransform(const engine::Transform* transform, bool relativeToParent) {
        Set(transform, relativeToParent);
    }

    void Set(const engine::Transform* transform, bool relativeToParent);
    void Set(engine::Quaternion rotation, engine::Vector3 position) {
        Orientation = rotation;
        Translation = position;
    }
    void Set(const FrameTransform& other) { *this = other; }

    /// Applies t1 first, then t2.
    friend FrameTransform operator*(const FrameTransform& t2, const FrameTransform& t1) {
        return {t2.Orientation * t1.Orientation, t2.Orientation * t1.Translation + t2.Translation};
    }
    friend engine::Vector3 operator*(const FrameTransform& t, engine::Vector3 v) {
        return t.Orientation * v + t.Translation;
    }

    static FrameTransform Inverse(const FrameTransform& frame) {
        const engine::Quaternion inverse = engine::Quaternion::Inverse(frame.Orientation);
        return {inverse, -(inverse * frame.Translation)};
    }
    /// A point given in originFrame, expressed in destinationFrame.
    static engine::Vector3 ConvertPointBetweenFrames(engine::Vector3 point, const FrameTransform& originFrame,
                                                     const FrameTransform& destinationFrame) {
        return (Inverse(destinationFrame) * originFrame) * point;
    }
};

inline const FrameTransform FrameTransform::identity{};
