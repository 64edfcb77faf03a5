#pragma once
// Transform: position, rotation and scale of a GameObject, its parent and its ordered children.
//
// hasChanged is set on a transform and all its descendants by any write to position, rotation,
// scale or parent (equal values included); only user code clears it. New transforms start with it set.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform final : public Component {
  public:
    Transform();

    // Local pose.
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 right() const { return rotation() * Vector3::right; }
    void SetForward(const Vector3& f);
    void SetUp(const Vector3& u);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);

    // Hierarchy.
    Transform* parent() const { return _parent; }
    /// Reparents; worldPositionStays keeps the world pose, otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    Transform* Find(std::string_view path) const;  ///< child by name, or "a/b" path
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  ///< true for itself too
    /// "Root/Parent/Self" names from the root down.
    std::string HierarchyPath() const;
    void DetachChildren();

    bool hasChanged = true;

  private:
    friend class GameObject;
    void MarkChanged();
    void DetachFromParentInternal();
    void UpdateCache() const;

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = Quaternion::identity;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable bool _cacheDirty = true;
    mutable Matrix4x4 _localToWorld = Matrix4x4::identity;
    mutable Quaternion _worldRotation = Quaternion::identity;
};

}  // namespace engine
