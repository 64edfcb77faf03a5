/*
 * Computes a rectangle and its Transform position from anchors, pivot, size delta and anchored
 * position, and keeps the two in step. Setters validate first, change their fields and then call
 * Refresh, which recomputes the placement, writes the Transform and, if the rectangle changed,
 * refreshes the children and notifies the UI components. Getters that depend on placement validate
 * too, so a read may itself trigger a refresh and its notices. The last written local position and
 * the anchor reference are remembered, which is how a direct write to the Transform is recognised
 * and converted back.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
namespace {

/// Notices that change the rectangle they are told about could loop for ever; past this many nested
/// refreshes of one rectangle the change is kept but not passed on.
constexpr int kMaxNestedRefreshes = 8;

Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
    return object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Of(const Transform* transform) {
    return transform != nullptr ? Of(transform->gameObject()) : nullptr;
}

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (object == nullptr) return nullptr;
    if (RectTransform* existing = Of(object)) return existing;
    return object->AddComponent<RectTransform>();
}

RectTransform* UIBehaviour::rectTransform() const {
    return RectTransform::Of(gameObject());
}

RectTransform* RectTransform::parentRect() const {
    const Transform* own = transform();
    return own != nullptr ? Of(own->parent()) : nullptr;
}

void RectTransform::AdoptTransformPosition() const {
    // Before the first refresh there is no written position to compare with, so the stored
    // anchoredPosition wins over whatever the Transform holds.
    if (!_valid) return;
    const Transform* own = transform();
    if (own == nullptr) return;
    const Vector3 local = own->localPosition();
    // Exact comparison is right here: `_writtenLocal` is a copy of the value last written or
    // adopted, not a recomputed one. With a reference of (50, 50), a Transform moved from (60, 50)
    // to (80, 50) gives an anchoredPosition of (30, 0).
    if (local.x != _writtenLocal.x || local.y != _writtenLocal.y) {
        _anchoredPosition = Vector2(local.x, local.y) - _anchorReference;
        auto* self = const_cast<RectTransform*>(this);
        self->_writtenLocal = {local.x, local.y};
    }
}

void RectTransform::Validate() const {
    const Transform* own = transform();
    if (own == nullptr) return;
    // The parent is compared by pointer, since reparenting sends no notice to this component.
    if (!_valid || _parentSeen != own->parent()) {
        const_cast<RectTransform*>(this)->Refresh();
        return;
    }
    AdoptTransformPosition();
}

void RectTransform::Refresh() {
    Transform* own = transform();
    if (own == nullptr) return;
    // Must come before the reference is recomputed: a direct move is relative to the old
    // reference, and the write below would otherwise overwrite it.
    AdoptTransformPosition();
    if (_refreshDepth >= kMaxNestedRefreshes) {
        Log::Error("RectTransform '" + gameObject()->name +
                       "': its rectangle keeps changing inside its own change notices; the loop was cut",
                   this);
        return;
    }
    ++_refreshDepth;

    Rect parent;
    // rect() validates the parent first, so a stale parent is refreshed before its size is used.
    if (const RectTransform* up = parentRect()) parent = up->rect();
    // In a parent 800 wide, anchors 0 and 1 with a sizeDelta of -20 give 780. Equal anchors have
    // no span, so the size is sizeDelta itself.
    const Vector2 size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    // The origin is the pivot: 200 by 100 with a centred pivot starts at (-100, -50).
    const Rect rect(-_pivot * size, size);
    // The parent's rectangle is relative to its own pivot, which is also the origin of the child's
    // local position, so the reference starts from parent.min() and not from zero.
    const Vector2 reference = parent.min() + parent.size() * LerpUnclamped(_anchorMin, _anchorMax, _pivot);
    const Vector2 local = reference + _anchoredPosition;

    const Vector3 current = own->localPosition();
    // Only x and y belong to this component; z is passed through as found.
    if (current.x != local.x || current.y != local.y) own->SetLocalPosition({local.x, local.y, current.z});
    _writtenLocal = local;
    _anchorReference = reference;
    _parentSeen = own->parent();
    // Position is left out on purpose of this test: children are placed from this rectangle alone
    // and follow a plain move through the Transform hierarchy.
    const bool changed = !_valid || !(rect == _rect);
    // Both fields must be set before the children refresh, because each child calls rect() on this
    // object. While it was still invalid, that call would start another refresh here.
    _valid = true;
    _rect = rect;

    if (changed) {
        // Children hang off this rectangle only; an index walk survives a notice that reparents.
        const std::vector<Transform*>& children = own->children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (RectTransform* child = Of(children[i])) child->Refresh();
        // Sent after the children are done, so a listener that reads them finds the new
        // rectangles.
        NotifyDimensionsChanged();
    }
    --_refreshDepth;
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* object = gameObject();
    if (object == nullptr) return;
    const std::vector<Component*>& components = object->components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* ui = dynamic_cast<UIBehaviour*>(components[i]); ui != nullptr && ui->IsActive())
            ui->OnRectTransformDimensionsChange();
}

// Each level is validated before its children, and a child without a rect transform ends its
// branch.
void RectTransform::ForceUpdateRectTransforms() {
    Validate();
    const Transform* own = transform();
    if (own == nullptr) return;
    const std::vector<Transform*>& children = own->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (RectTransform* child = Of(children[i])) child->ForceUpdateRectTransforms();
}

Vector2 RectTransform::anchoredPosition() const {
    Validate();
    return _anchoredPosition;
}

// With an anchoredPosition of 10, a sizeDelta of 100 and a pivot of 0.5, the offsets are -40 and
// 60. Their difference is always sizeDelta.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one - _pivot);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Validate();
    _anchorMin = value;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Validate();
    _anchorMax = value;
    Refresh();
}

void RectTransform::SetPivot(Vector2 value) {
    Validate();
    _pivot = value;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Needed before the assignment: it takes in any direct write to the Transform now. Otherwise
    // the adoption inside Refresh would find that write and replace the new value with it.
    Validate();
    _anchoredPosition = value;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Validate();
    _sizeDelta = value;
    Refresh();
}

// Moves the lower-left edges and leaves the upper-right ones alone. Raising the offset from -40 to
// -20 with a pivot of 0.5 shrinks sizeDelta from 100 to 80 and moves anchoredPosition from 10 to
// 20, so offsetMax stays 60. The offsetMin() call also does the validation the other setters do
// explicitly.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - offsetMin();
    _sizeDelta -= shift;
    _anchoredPosition += Vector2::Scale(shift, Vector2::one - _pivot);
    Refresh();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - offsetMax();
    _sizeDelta += shift;
    // The edge moves by the whole shift but the pivot only by its fraction of it, which holds
    // offsetMin still.
    _anchoredPosition += Vector2::Scale(shift, _pivot);
    Refresh();
}

Rect RectTransform::rect() const {
    Validate();
    return _rect;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Validate();
    const int i = static_cast<int>(axis);
    Rect parent;
    if (const RectTransform* up = parentRect()) parent = up->rect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    const float span = i == 0 ? _anchorMax.x - _anchorMin.x : _anchorMax.y - _anchorMin.y;
    (i == 0 ? _sizeDelta.x : _sizeDelta.y) = size - parentSize * span;
    Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Validate();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    float& anchorMinAxis = vertical ? _anchorMin.y : _anchorMin.x;
    float& anchorMaxAxis = vertical ? _anchorMax.y : _anchorMax.x;
    // Both anchors land on the same edge, so the span is zero and sizeDelta below is the full
    // size. The other axis keeps its anchors and size.
    anchorMinAxis = anchor;
    anchorMaxAxis = anchor;
    (vertical ? _sizeDelta.y : _sizeDelta.x) = size;
    // The position is that of the pivot, not of the edge. An inset of 10, a size of 100 and a
    // pivot of 0.5 give 60 from the left edge, or -60 from the right.
    const float pivot = vertical ? _pivot.y : _pivot.x;
    (vertical ? _anchoredPosition.y : _anchoredPosition.x) =
        fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Refresh();
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    // Runs before the matrix is read, since its rect() call may refresh and move the Transform.
    // Without a Transform the corners stay local.
    GetLocalCorners(corners);
    const Transform* own = transform();
    if (own == nullptr) return;
    const Matrix4x4& toWorld = own->localToWorldMatrix();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
}

Quaternion RectTransform::localRotation() const {
    return transform()->localRotation();
}

void RectTransform::SetLocalRotation(const Quaternion& rotation) {
    transform()->SetLocalRotation(rotation);
}

Vector3 RectTransform::lossyScale() const {
    return transform()->lossyScale();
}

void RectTransform::OnAfterDeserialize() {
    // Loading fills the fields directly, without the setters. Clearing the flag keeps the old
    // Transform position from being adopted over the loaded one, and makes Refresh treat the
    // rectangle as changed.
    _valid = false;
    Refresh();
}

void RectTransform::DriveAsRootCanvas(Vector2 size, float scale, Vector2 screenCentre) {
    Transform* own = transform();
    if (own == nullptr) return;
    // Zero anchors make the size independent of any parent and put the anchor reference at
    // parent.min().
    _anchorMin = Vector2::zero;
    _anchorMax = Vector2::zero;
    _pivot = {0.5f, 0.5f};
    _sizeDelta = size;
    // Written only when they differ, so a steady canvas leaves its transforms unchanged.
    if (own->localScale() != Vector3(scale, scale, scale)) own->SetLocalScale({scale, scale, scale});
    if (own->rotation() != Quaternion::identity) own->SetRotation(Quaternion::identity);
    const Vector3 centre(screenCentre.x, screenCentre.y, 0.0f);
    if (own->position() != centre) own->SetPosition(centre);
    // Read back after the world position is set, as the parent's transform decides the local
    // value.
    const Vector3 local = own->localPosition();
    Rect parent;
    if (const RectTransform* up = parentRect()) parent = up->rect();
    _anchoredPosition = Vector2(local.x, local.y) - parent.min();
    // Recorded as already written, so Refresh does not take the move for a foreign one and adopt
    // it again.
    _writtenLocal = {local.x, local.y};
    _anchorReference = parent.min();
    Refresh();
}

void RectTransform::RegisterType(TypeBuilder<RectTransform>& builder) {
    // Only the inputs are registered; the rectangle, reference and written position are worked out
    // again after loading.
    builder.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("pivot", &RectTransform::_pivot);
}

}  // namespace engine
