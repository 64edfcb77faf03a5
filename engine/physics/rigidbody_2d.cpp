/*
 * Keeps a body's planar pose matched to its transform and advances it step by step. Getters,
 * setters and Integrate() first call SyncFromTransform() to take over changes made by other code.
 * Setters, and steps that moved the body, then call WriteToTransform(), which records the pose the
 * transform reports for the next sync to compare against.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/transform.h"
#include "engine/physics/physics_2d.h"

namespace engine {
namespace {

// Exact comparison on purpose: the body stores what the transform reported, so any other write shows.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

void Rigidbody2D::Awake() {
    Physics2D::Install();
}

void Rigidbody2D::OnEnable() {
    SyncFromTransform();
    Physics2D::AddBody(this);
}

void Rigidbody2D::OnDisable() {
    Physics2D::RemoveBody(this);
}

void Rigidbody2D::SyncFromTransform() const {
    const Transform* t = transform();
    const Vector3 p = t->position();
    // The initial record, an infinite position and an all-zero quaternion, matches no ordinary
    // pose, so the first sync reads both parts.
    if (!Same(p, _seenPosition)) {
        _position = Vector2(p.x, p.y);
        _seenPosition = p;
    }
    const Quaternion q = t->rotation();
    if (!Same(q, _seenRotation)) {
        // Read only after a foreign change, because a quaternion does not count full turns:
        // re-reading the body's own write could bring 370 degrees back as 10.
        _rotation = q.eulerAngles().z;
        _seenRotation = q;
    }
}

void Rigidbody2D::WriteToTransform() {
    Transform* t = transform();
    const Vector3 p = t->position();
    const Vector3 e = t->eulerAngles();
    t->SetPosition(Vector3(_position.x, _position.y, p.z));
    t->SetRotation(Quaternion::Euler(e.x, e.y, _rotation));
    // Read back rather than copied from the values written, since the transform may report them
    // slightly rounded and the exact comparison would then take the body's own write for a foreign
    // one.
    _seenPosition = t->position();
    _seenRotation = t->rotation();
}

Vector2 Rigidbody2D::position() const {
    SyncFromTransform();
    return _position;
}

void Rigidbody2D::SetPosition(const Vector2& value) {
    // WriteToTransform() writes position and rotation together, so without this sync, setting the
    // position would undo a rotation made by other code.
    SyncFromTransform();
    _position = value;
    WriteToTransform();
}

float Rigidbody2D::rotation() const {
    SyncFromTransform();
    return _rotation;
}

void Rigidbody2D::SetRotation(float degrees) {
    SyncFromTransform();
    _rotation = degrees;
    WriteToTransform();
}

void Rigidbody2D::Integrate(float h, const Vector2& g) {
    // A static body also keeps its pending moves; they land at the first step after its type
    // changes.
    if (!simulated || bodyType == RigidbodyType2D::Static) return;
    SyncFromTransform();
    const Vector2 startPosition = _position;
    const float startRotation = _rotation;

    // Comes before the position update, which uses the new velocity: from rest with g.y = -10,
    // scale 1 and h = 0.02, velocity becomes -0.2 and the body drops 0.004 in this step.
    if (bodyType == RigidbodyType2D::Dynamic) velocity = velocity + g * (gravityScale * h);
    if (_movePosition) {
        _position = *_movePosition;
        _movePosition.reset();
    } else {
        _position = _position + velocity * h;
    }
    if (_moveRotation) {
        _rotation = *_moveRotation;
        _moveRotation.reset();
    } else {
        _rotation += angularVelocity * h;
    }

    // An idle body leaves its transform alone, so its changed flag stays as other code left it.
    const bool moved =
        _position.x != startPosition.x || _position.y != startPosition.y || _rotation != startRotation;
    if (moved) WriteToTransform();
}

}  // namespace engine
