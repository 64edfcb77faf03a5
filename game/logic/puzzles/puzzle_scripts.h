#pragma once
// Level scripts tied to the state of their mechanisms or characters: a second copy of a mechanism that
// turns the other way, arms that shift in depth as a rotator turns, a seesaw tipped by the characters
// on it, a figure with two readings whose walkable faces swap, an asteroid settling after the way its
// trigger object points, and a world that turns to keep a walking character upright on screen.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class Material;
class Renderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class BaseCharacterLocomotion;
class CharacterLocomotion;
class CharacterNavDetector;
class DEPRECATED_RotatorDriver;
class Mover;

namespace GameLogic {

/// Shows whichever of two copies of a mechanism was turned last (the inverted one when both move), and
/// makes each copy's renderers follow its own mover.
class InvertRotationController : public engine::Behaviour {
  public:
    engine::Ref<Mover> normalSource;
    engine::Ref<Mover> invertedSource;
    engine::Ref<engine::Transform> normalParent;
    engine::Ref<engine::Transform> invertedParent;
    /// Filled at the start step with the active renderers under each parent.
    std::vector<engine::Ref<engine::Renderer>> normalChildren;
    std::vector<engine::Ref<engine::Renderer>> invertedChildren;

    void Start() override;
    void LateUpdate() override;

    static void RegisterType(engine::TypeBuilder<InvertRotationController>& builder);
};

/// Arms that step forwards or back in depth, and swap material, as the forward they read turns past
/// their test direction.
class RotatorDepthController : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> armAForward;
    engine::Ref<engine::Transform> armBForward;
    /// Arms C and D are optional together.
    engine::Ref<engine::Transform> armCForward;
    engine::Ref<engine::Transform> armDForward;
    engine::Ref<engine::Transform> armA;
    engine::Ref<engine::Transform> armB;
    engine::Ref<engine::Transform> armC;
    engine::Ref<engine::Transform> armD;
    float multiplier = 5.0f;
    engine::Ref<engine::Material> leftMaterial;
    engine::Ref<engine::Material> rightMaterial;
    engine::Vector3 offsetVector{1.0f, -1.0f, 1.0f};

    void Update() override;
    /// +multiplier when the forward has a positive dot with the test direction, else -multiplier (so an
    /// exactly perpendicular forward takes the negative side).
    static float ArmSide(const engine::Vector3& forward, const engine::Vector3& direction, float multiplier);

    static void RegisterType(engine::TypeBuilder<RotatorDepthController>& builder);

  private:
    void PositionArm(const engine::Transform* forward, const engine::Vector3& direction,
                     engine::Transform* arm, bool leftArm);
    /// Reused each frame for the renderers under an arm.
    std::vector<engine::Renderer*> _renderers;
};

/// Tipped by the characters standing on it: just off the pivot a little, further out up to maxAngle.
class SeesawController : public engine::Behaviour {
  public:
    /// Degrees per second.
    float speed = 90.0f;
    float sensitivity = 5.0f;
    float minAngle = 15.0f;
    float maxAngle = 30.0f;
    engine::Ref<CharacterNavDetector> detector;
    engine::Ref<BaseCharacterLocomotion> char1;
    engine::Ref<BaseCharacterLocomotion> char2;

    void Update() override;
    /// The target tilt, signed as the rotation about the world forward axis, for a summed moment.
    float TargetAngle(float moment) const;

    static void RegisterType(engine::TypeBuilder<SeesawController>& builder);

  private:
    float Moment(const BaseCharacterLocomotion* character) const;
};

/// One rotator of the two-reading figure: which reading its angle shows, and the faces of that reading
/// kept in reach while the other's are moved far away.
class PrideMultistableRotator : public engine::Behaviour {
  public:
    engine::Ref<DEPRECATED_RotatorDriver> rotator;
    engine::Ref<CharacterNavDetector> regularNavDetector;
    engine::Ref<CharacterNavDetector> invertedNavDetector;

    /// Even 60-degree steps of the angle (the rest angle 0 among them) show the regular reading, odd ones
    /// the inverted one.
    bool IsInverted() const;
    void SetRegularNav();

    static void RegisterType(engine::TypeBuilder<PrideMultistableRotator>& builder);
};

/// Swaps the figure's face sets only while a character stands on the static chunk.
class PrideMultistableController : public engine::Behaviour {
  public:
    engine::Ref<CharacterNavDetector> staticChunkNavDetector;
    std::vector<engine::Ref<PrideMultistableRotator>> prideMultistableRotators;

    void Update() override;

    static void RegisterType(engine::TypeBuilder<PrideMultistableController>& builder);
};

/// A marker with no behaviour.
class PrideMultistableSensor : public engine::Behaviour {
  public:
    static void RegisterType(engine::TypeBuilder<PrideMultistableSensor>& builder) {}
};

/// Settles, with an exponential ease, into the pose of whichever axis its trigger object's up mostly
/// points along, blending between poses in between.
class Asteroid_RotateBasedOnLocalRotation : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> rootObject;
    engine::Ref<engine::Transform> triggerObject;
    /// Target poses; a missing one is the identity at the origin.
    engine::Ref<engine::Transform> xOrientation;
    engine::Ref<engine::Transform> yOrientation;
    engine::Ref<engine::Transform> zOrientation;
    float speedScale = 1.0f;

    void Update() override;

    static void RegisterType(engine::TypeBuilder<Asteroid_RotateBasedOnLocalRotation>& builder);
};

/// Turns the world in proportion to the on-screen tilt of the character, so that its up settles on
/// screen at additionalRotation from vertical.
class MatchCharacterUp_SS : public engine::Behaviour {
  public:
    engine::Ref<CharacterLocomotion> Character;
    engine::Ref<engine::Transform> AlsoRotateThisTransform;
    engine::Vector3 RotationAxis{0.0f, 0.0f, 1.0f};
    float additionalRotation = 0.0f;
    float RotationSpeed = 10.0f;
    /// Not used: the scene's main camera is.
    engine::Ref<engine::Camera> cam;

    void Update() override;
    /// The signed on-screen angle from the character's up to the turned screen up; 0 without a character,
    /// a face or a main camera.
    float ScreenAngle() const;

    static void RegisterType(engine::TypeBuilder<MatchCharacterUp_SS>& builder);
};

}  // namespace GameLogic
