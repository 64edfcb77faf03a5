#pragma once
// Rigidbody2D: a body moving in the x-y plane, integrated by Physics2D once per fixed step. There are
// no collisions: dynamic bodies fall under gravity and carry their velocity, kinematic bodies carry
// their velocity only, static bodies stay. After a step that moved it the body writes x, y and the
// rotation about z to its transform (z and the other rotation axes are kept).
//
// The transform stays the authority between steps: a transform moved by other code (or under a moving
// parent) is taken over by the body at its next read, so a kinematic body without a pending move
// follows its transform.

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

/// Numbers as data stores them.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Behaviour {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Multiplies Physics2D's gravity for a dynamic body.
    float gravityScale = 1.0f;
    /// False leaves the body out of every step, pending moves included (they wait).
    bool simulated = true;
    /// World units per second.
    Vector2 velocity = Vector2::zero;
    /// Degrees per second, counter-clockwise about z.
    float angularVelocity = 0.0f;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    /// True makes the body kinematic, false dynamic.
    void SetIsKinematic(bool value) {
        bodyType = value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    }

    Vector2 position() const;
    /// Moves the body and its transform at once.
    void SetPosition(const Vector2& value);
    /// Degrees about z; not wrapped, so turning keeps counting past 360.
    float rotation() const;
    void SetRotation(float degrees);

    /// Lands at the next fixed step, in place of that step's motion; the last call before it wins.
    void MovePosition(const Vector2& target) { _movePosition = target; }
    void MoveRotation(float degrees) { _moveRotation = degrees; }

    /// One step of h seconds under gravity g. Engine-internal: Physics2D calls it.
    void Integrate(float h, const Vector2& g);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    /// Takes the transform's pose over when other code changed it since the body last wrote it.
    void SyncFromTransform() const;
    void WriteToTransform();

    mutable Vector2 _position = Vector2::zero;
    mutable float _rotation = 0.0f;
    // The transform's pose as last read or written, to tell other code's moves from the body's own.
    mutable Vector3 _seenPosition = Vector3::positiveInfinity;
    mutable Quaternion _seenRotation{0.0f, 0.0f, 0.0f, 0.0f};
    std::optional<Vector2> _movePosition;
    std::optional<float> _moveRotation;
};

}  // namespace engine
