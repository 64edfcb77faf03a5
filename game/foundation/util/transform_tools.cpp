/*
 * Moves the object between parents and stores, per parent name, the local pose it had or would
 * have there. Caching moves the object under the new parent, reads the pose and moves it back; a
 * later re-parent looks that pose up and applies it. Caching and the cached re-parent refuse a
 * missing or inner parent before anything is touched.
 */
#include "game/foundation/util/transform_tools.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tavik-common/core/Console/d.h"

// The name is read at the time of the call, so a parent renamed after caching no longer finds its
// entry.
std::uint32_t TransformTools::KeyOf(const engine::Transform& parent) {
    return engine::Mathf::StableHash32(parent.gameObject()->name);
}

// The operation name is used only for the error line, so that it tells which call was refused.
bool TransformTools::CanMoveUnder(const engine::Transform* newParent, const char* operation) {
    if (newParent == nullptr) {
        D::Error("TransformTools", operation, "was given no parent; nothing changes.", this);
        return false;
    }
    if (newParent->IsChildOf(transform())) {
        D::Error("TransformTools", operation, "was given", newParent->gameObject()->name,
                 "which lies inside this object; nothing changes.", this);
        return false;
    }
    return true;
}

void TransformTools::CacheLocalTransformForReparent(engine::Transform* newParent) {
    if (!CanMoveUnder(newParent, "CacheLocalTransformForReparent")) return;
    engine::Transform* self = transform();
    engine::Transform* oldParent = self->parent();
    const int siblingIndex = self->GetSiblingIndex();
    const engine::Vector3 position = self->localPosition();
    const engine::Quaternion rotation = self->localRotation();
    const engine::Vector3 scale = self->localScale();
    // Keeping the world pose makes the engine work out the local pose under the new parent. An
    // object at world x = 3 under an unrotated, unscaled parent at x = 5 gets local x = -2.
    self->SetParent(newParent, true);
    const std::uint32_t key = KeyOf(*newParent);
    // Caching again for the same name overwrites the earlier pose. Both maps are written together,
    // so a key is in both or in neither.
    _localPositionForReparent[key] = self->localPosition();
    _localRotationForReparent[key] = self->localRotation();
    // Back exactly as it was: the round trip through the other parent must not drift the pose or
    // reorder the old parent's children.
    self->SetParent(oldParent, false);
    // Must follow the return to the old parent, since the index counts among that parent's
    // children.
    self->SetSiblingIndex(siblingIndex);
    self->SetLocalPosition(position);
    self->SetLocalRotation(rotation);
    self->SetLocalScale(scale);
}

void TransformTools::ReparentUsingCachedLocalTransform(engine::Transform* newParent) {
    if (!CanMoveUnder(newParent, "ReparentUsingCachedLocalTransform")) return;
    const std::uint32_t key = KeyOf(*newParent);
    // Looked up with find, because the bracket operator would add a zero pose for an unknown name.
    const auto position = _localPositionForReparent.find(key);
    const auto rotation = _localRotationForReparent.find(key);
    if (position == _localPositionForReparent.end() || rotation == _localRotationForReparent.end()) {
        D::Error("TransformTools", "ReparentUsingCachedLocalTransform: no pose was cached for a parent named",
                 newParent->gameObject()->name, "so nothing changes.", this);
        return;
    }
    engine::Transform* self = transform();
    self->SetParent(newParent, true);
    // Only position and rotation come from the cache; the scale stays as the move left it.
    self->SetLocalPosition(position->second);
    self->SetLocalRotation(rotation->second);
}

void TransformTools::Reparent(engine::Transform* newParent) {
    // Null skips the check, which would refuse it, because here it means the scene root.
    if (newParent != nullptr && !CanMoveUnder(newParent, "Reparent")) return;
    transform()->SetParent(newParent, true);
}

void TransformTools::ResetLocalTransform(bool resetPosition, bool resetRotation, bool resetScale) {
    engine::Transform* self = transform();
    if (resetPosition) self->SetLocalPosition(engine::Vector3());
    if (resetRotation) self->SetLocalRotation(engine::Quaternion::identity);
    if (resetScale) self->SetLocalScale(engine::Vector3::one);
}
