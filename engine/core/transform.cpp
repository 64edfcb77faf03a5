/*
 * Stores each object's pose relative to its parent and works out the world pose on demand.
 * Setters, including the world-space ones, write the local fields and then call MarkChanged, which
 * makes the cached matrix and rotation stale for the whole subtree. The next world read goes
 * through UpdateCache, which refreshes ancestors first. A transform with a parent is listed among
 * that parent's children, while a root is listed by its scene, so hierarchy edits have to handle
 * both cases.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

Transform::Transform() = default;

// Walks the whole subtree even where a cache is already dirty, because user code may have cleared
// hasChanged on a descendant since the last write. The cost of a write therefore grows with the
// number of descendants.
void Transform::MarkChanged() {
    hasChanged = true;
    _cacheDirty = true;
    for (Transform* child : _children) child->MarkChanged();
}

void Transform::UpdateCache() const {
    // A clean cache can be trusted without looking at the parent, because a change to an ancestor
    // marks everything below it dirty. Code that writes the pose or _parent must keep this true by
    // calling MarkChanged.
    if (!_cacheDirty) return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent != nullptr) {
        // The parent call refreshes the parent's own cache first, and so on up to the root. The
        // local matrix applies first: under an unrotated, unscaled parent at (10, 0, 0), a local
        // position of (1, 0, 0) lands at (11, 0, 0).
        _localToWorld = _parent->localToWorldMatrix() * local;
        // Rotation is combined separately rather than taken from the matrix, so scale never mixes
        // into it.
        _worldRotation = _parent->rotation() * _localRotation;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _cacheDirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = Quaternion::Normalize(q);
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = p;
    _localRotation = Quaternion::Normalize(q);
    MarkChanged();
}

Vector3 Transform::position() const {
    if (_parent == nullptr) return _localPosition;
    return localToWorldMatrix().GetPosition();
}

void Transform::SetPosition(const Vector3& p) {
    // The parent's inverse turns the world point into the parent's space, which is where
    // _localPosition is measured.
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(p) : p;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    if (_parent == nullptr) return _localRotation;
    UpdateCache();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion world = Quaternion::Normalize(q);
    // World rotation is parent times local, so local is the inverse of the parent's rotation times
    // the world one. Normalizing keeps rounding errors from building up.
    _localRotation =
        _parent != nullptr ? Quaternion::Normalize(Quaternion::Inverse(_parent->rotation()) * world) : world;
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    if (_parent == nullptr) return _localScale;
    // Multiplies scales axis by axis up the chain and ignores rotation, so it is only approximate
    // below a rotated parent with uneven scale.
    return Vector3::Scale(_parent->lossyScale(), _localScale);
}

void Transform::SetForward(const Vector3& f) {
    SetRotation(Quaternion::LookRotation(f, Vector3::up));
}

void Transform::SetUp(const Vector3& u) {
    SetRotation(Quaternion::FromToRotation(Vector3::up, u));
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateCache();
    return _localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // A true inverse, so points round-trip under non-uniform scale too.
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    // Undoes rotation only, so the length is kept; InverseTransformVector also undoes scale.
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so (0, 0, 1) moves one world unit
    // forward even on a scaled object.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion r = Quaternion::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own axes.
        SetRotation(r * rotation());
    } else {
        SetLocalRotation(_localRotation * r);
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion r = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same rotation so it keeps its
    // side to the point. Half a turn about the y axis through the origin takes (1, 0, 0) to (-1,
    // 0, 0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 0.00001 units gives no usable direction, so the rotation stays as
    // it is.
    if (dir.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// Unlinks from the parent's list or, for a root, from the scene's. It does not mark anything
// changed; SetParent does that once the new link is in place.
void Transform::DetachFromParentInternal() {
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
    } else if (GameObject* go = gameObject(); go != nullptr && go->scene() != nullptr) {
        go->scene()->RemoveRootInternal(go);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // IsChildOf counts a transform as its own child, so making it its own parent is refused here
    // too.
    if (newParent != nullptr && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before detaching: once _parent is null, these calls would return the local values.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    DetachFromParentInternal();
    GameObject* go = gameObject();
    Scene* targetScene = newParent != nullptr ? newParent->gameObject()->scene() : go->scene();
    if (newParent != nullptr) {
        _parent = newParent;
        newParent->_children.push_back(this);
    } else {
        // A root needs a scene to list it, so an object without one joins the scene used for new
        // objects.
        if (targetScene == nullptr) targetScene = SceneManager::SceneForNewObjects();
        targetScene->AddRootInternal(go);
    }
    // Crossing into another scene takes the collected hierarchy along, not just this object.
    if (targetScene != go->scene()) {
        std::vector<GameObject*> tree;
        go->CollectHierarchy(tree);
        for (GameObject* g : tree) g->SetSceneInternal(targetScene);
    }

    if (worldPositionStays) {
        if (_parent != nullptr) {
            _localPosition = _parent->InverseTransformPoint(worldPos);
            _localRotation = Quaternion::Normalize(Quaternion::Inverse(_parent->rotation()) * worldRot);
            const Vector3 ps = _parent->lossyScale();
            // A world scale of 3 under a parent scale of 2 becomes 1.5; an axis the parent
            // flattens to 0 gets 0 instead of a division by zero.
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            _localScale = Vector3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                                  safeDiv(worldScale.z, ps.z));
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values are kept, since the same values give a different world
    // pose under another parent.
    MarkChanged();
    go->RefreshActiveInHierarchy();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

// An empty path returns this transform. Each part takes the first child of that name and never
// goes back to try a later one, so with two children named "a", "a/b" searches only the first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (_parent != nullptr) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    const GameObject* go = gameObject();
    return go->scene() != nullptr ? go->scene()->RootIndexOf(go) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (_parent != nullptr) {
        auto& list = _parent->_children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        // Clamped after the removal, so the limit is the last place: among three siblings, index 5
        // becomes 2. Order does not affect the pose, so nothing is marked changed.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else if (GameObject* go = gameObject(); go->scene() != nullptr) {
        go->scene()->RemoveRootInternal(go);
        go->scene()->AddRootInternal(go, std::max(0, index));
    }
}

void Transform::SetAsLastSibling() {
    // Relies on SetSiblingIndex to cut the huge index down to the end of the parent's list.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

std::string Transform::HierarchyPath() const {
    std::string path = gameObject()->name;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent)
        path = t->gameObject()->name + "/" + path;
    return path;
}

void Transform::DetachChildren() {
    // Copied because each SetParent call erases the child from _children, which would upset a loop
    // over the original.
    auto children = _children;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

}  // namespace engine
