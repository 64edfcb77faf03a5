#pragma once
// MoverLimits: how one mover moves: whether it slides or turns, along or about which local axis, over
// which range, with which notch spacing, and when it locks. Placement never clamps; each component
// that computes a displacement or an angle applies these limits in its own way.

#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"

namespace engine {
class Transform;
}

class MoverLimits {
  public:
    enum class MotionType { Translate = 0, Rotate = 1 };

    MotionType motionType = MotionType::Translate;
    /// Ends of the slide, local units from the initial pose.
    float minDisplacement = -5.0f;
    float maxDisplacement = 5.0f;
    float notchSeparation = 1.0f;
    /// Slide axis in the object's local frame; only the unit axes have a drag plane.
    engine::Vector3 translateAxis{1.0f, 0.0f, 0.0f};
    /// Degrees between the turn's notches.
    float snapStep = 90.0f;
    /// Without it the turn has no ends and wraps.
    bool limitRotation = false;
    float minAngle = 0.0f;
    float maxAngle = 90.0f;
    /// Turn axis in the initial local frame.
    engine::Vector3 rotationAxis{1.0f, 0.0f, 0.0f};
    /// Degrees per second that count as full speed for the mover's sound; it limits nothing.
    float maxAngularVelocity = 500.0f;
    bool lockIfCharacterPresent = false;
    bool lockIfGearIsLocked = true;
    /// The editor gizmo may draw the object's meshes at the limits.
    bool showMeshPreview = true;

    float GetDisplacementRange() const { return maxDisplacement - minDisplacement; }
    float GetAngleRange() const { return maxAngle - minAngle; }
    bool Cantranslate() const { return motionType == MotionType::Translate; }
    bool CanRotate() const { return motionType == MotionType::Rotate; }

    /// The local normal of the plane a drag is measured on: (0, 0, 1) for the x and y axes, (0, 1, 0)
    /// for z, and the zero vector (no drag plane) for any other axis.
    engine::Vector3 GetTranslationPlaneNormalLS() const;
    engine::Vector3 GetRotationPlaneNormalLS() const { return rotationAxis; }
    engine::Vector3 GetUnitPositionLS(float numUnits) const { return translateAxis * numUnits; }
    /// Where the editor's turn circle starts: local forward projected across rotationAxis (local right
    /// when forward lies along it), normalised; the zero vector when neither gives an axis.
    engine::Vector3 GetPlaneFirstAxisLS() const;

    /// Editor gizmos of the limits around the mover's current displacement and angle. Meshes are
    /// drawn only when both drawMeshes and showMeshPreview are set.
    void DrawLimits(const engine::Transform* moverTransform, float displacement, float currentAngle,
                    bool drawMeshes) const;

  private:
    void DrawDragLimits(const engine::Transform& moverTransform, float displacement, bool drawMeshes) const;
    void DrawRotateLimits(const engine::Transform& moverTransform, float currentAngle, bool drawMeshes) const;
};

template <>
struct engine::EnumNames<MoverLimits::MotionType> {
    static constexpr engine::EnumName values[] = {{"Translate", 0}, {"Rotate", 1}};
};
