/*
 * Turns drags, leftover speed and requested normalised positions into moves of the content's
 * anchored position. UpdateBounds measures view and content in one space, CalculateOffset tells
 * how far the content is from covering the view, and the drag handlers and LateUpdate combine the
 * two to choose a position. During a drag LateUpdate samples the speed; afterwards it coasts or
 * springs the content, and it raises onValueChanged when something differs from the last snapshot.
 * The cached bounds go stale once the content moves, so each path measures again before relying on
 * them.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {

// Index 0 means x and any other index y, which lets the loops below treat both axes alike.
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// How far content dragged past an edge moves: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // Written as a negation so that a NaN size is caught along with zero and negative ones, before
    // the division.
    if (!(viewSize > 0.0f)) return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // The result tends towards viewSize as the pull grows. A pull of 100 in a view of 200 gives
    // 100 * 0.55 / 200 = 0.275, then (1 - 1 / 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

/// A critically damped spring towards target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // The floor keeps the next division finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * e;
    float result = target + (change + temp) * e;
    // A step that passes the target lands exactly on it, and the speed becomes 0. deltaTime must
    // be above zero or this would divide 0 by 0; LateUpdate checks that before calling.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = (result - target) / deltaTime;
    }
    return result;
}

}  // namespace

const RectTransform* ScrollRect::viewRect() const {
    if (const RectTransform* v = viewport.Get()) return v;
    return rectTransform();
}

// Both rectangles end up in the view's local space, so their edges compare directly. With no view
// the old bounds stay; with no content the content bounds are reset.
void ScrollRect::UpdateBounds() {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.Get();
    if (view == nullptr) return;
    _viewBounds = view->rect();
    if (c == nullptr) {
        _contentBounds = {};
        return;
    }
    // The content's corners in the view's space.
    std::array<Vector3, 4> corners;
    c->GetWorldCorners(corners);
    const Matrix4x4 toView = view->transform()->worldToLocalMatrix();
    // The box starts inside out so that the first corner replaces all four limits. Taking all
    // corners also covers rotated content.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& w : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(w);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Vector2 size(x1 - x0, y1 - y0);
    Vector2 centre((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = Axis(_viewBounds.size(), a) - Axis(size, a);
        if (excess > 0.0f) {
            // Keeps the edge at the pivot in place. For a view 200 high, content 120 high and
            // pivot y 1, the excess is 80: the centre drops by 40, the height becomes 200 and the
            // top edge stays where it was.
            Axis(centre, a) -= excess * (Axis(pivot, a) - 0.5f);
            Axis(size, a) += excess;
        }
    }
    _contentBounds = Rect(centre - size * 0.5f, size);
}

// Returns the correction that would make the content cover the view again after moving by delta.
// With the view at 0 to 100 and content at 0 to 300, a delta of 20 opens a gap at the minimum edge
// and yields -20. UpdateBounds has already grown small content to the view's size, so only one
// edge can show a gap at a time. Gaps within 0.001 are ignored as rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset = Vector2::zero;
    if (movementType == MovementType::Unrestricted) return offset;
    const bool move[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!move[a]) continue;
        const float min = Axis(_contentBounds.min(), a) + Axis(delta, a);
        const float max = Axis(_contentBounds.max(), a) + Axis(delta, a);
        const float maxOffset = Axis(_viewBounds.max(), a) - max;
        const float minOffset = Axis(_viewBounds.min(), a) - min;
        if (minOffset < -0.001f)
            Axis(offset, a) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, a) = maxOffset;
    }
    return offset;
}

// A locked axis keeps its present value whatever the caller worked out. The bounds are measured
// again only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Stores the grab point and the content's position as the fixed origin for OnDrag. If any check
// fails, _dragging is not set here.
void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || content.Get() == nullptr) return;
    UpdateBounds();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position, nullptr,
                                                                  local))
        return;
    _pointerStartLocal = local;
    _contentStartPosition = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerButton::Left || !IsActive() || content.Get() == nullptr)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position, nullptr,
                                                                  local))
        return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so clamping and rubber
    // resistance don't build up from event to event.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The bounds describe the content where it is now, so the move is passed relative to the
    // current position.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The position now sits on the edge, and this lets part of the pull back in: an offset of
        // -100 in a view of 200 leaves the content about 43 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) _dragging = false;
}

// Motion comes first, then speed sampling, then change detection, so listeners are told about the
// frame's final position.
void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero);
    if (dt > 0.0f && !_dragging && (offset != Vector2::zero || _velocity != Vector2::zero)) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0.0f) {
                float speed = Axis(_velocity, a);
                const float from = Axis(c->anchoredPosition(), a);
                Axis(position, a) = SmoothDamp(from, from + Axis(offset, a), speed, elasticity, dt);
                // Speeds under 1 unit per second are cut to zero so that the motion ends instead
                // of creeping on.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                Axis(_velocity, a) = speed;
            } else if (inertia) {
                // Raising the rate to the power dt makes the decay independent of frame rate: at
                // 0.135, a speed of 1000 falls to 135 after one second, in 30 steps or 60.
                Axis(_velocity, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(Axis(_velocity, a)) < 1.0f) Axis(_velocity, a) = 0.0f;
                Axis(position, a) += Axis(_velocity, a) * dt;
            } else {
                Axis(_velocity, a) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Needs an earlier snapshot, or the first sample would measure a jump from a position never
    // recorded. The blend smooths jitter: at dt 0.02 a fifth of the new speed is mixed in.
    if (_dragging && inertia && dt > 0.0f && _hasPrev) {
        const Vector2 newVelocity = (c->anchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, newVelocity, dt * 10.0f);
    }
    if (!_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        c->anchoredPosition() != _prevPosition) {
        // The first pass only records a baseline. The snapshot is taken before listeners run, so a
        // move made by one of them shows up as a change in the next LateUpdate.
        const bool notify = _hasPrev;
        UpdatePrevData();
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (const RectTransform* c = content.Get()) _prevPosition = c->anchoredPosition();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrev = true;
}

// With the view at 0 to 100 and content at -50 to 250, the result is 50 / 200 = 0.25. Content that
// fits the view has no hidden length to divide by, so it reports just 0 or 1.
float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    if (_contentBounds.width <= _viewBounds.width + 1e-4f)
        return _viewBounds.xMin() > _contentBounds.xMin() ? 1.0f : 0.0f;
    return (_viewBounds.xMin() - _contentBounds.xMin()) / (_contentBounds.width - _viewBounds.width);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    if (_contentBounds.height <= _viewBounds.height + 1e-4f)
        return _viewBounds.yMin() > _contentBounds.yMin() ? 1.0f : 0.0f;
    return (_viewBounds.yMin() - _contentBounds.yMin()) / (_contentBounds.height - _viewBounds.height);
}

Vector2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

// The inverse of the getters: with 200 hidden and the view's minimum at 0, a value of 0.25 puts
// the content's minimum at -50. The value isn't clamped, and the horizontal and vertical flags are
// not consulted. After a move, the axis loses its speed so that inertia can't carry the content
// away.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    UpdateBounds();
    const float hidden = Axis(_contentBounds.size(), axis) - Axis(_viewBounds.size(), axis);
    const float wantedMin = Axis(_viewBounds.min(), axis) - value * hidden;
    const float shift = wantedMin - Axis(_contentBounds.min(), axis);
    if (std::fabs(shift) <= 0.01f) return;
    Vector2 position = c->anchoredPosition();
    Axis(position, axis) += shift;
    c->SetAnchoredPosition(position);
    Axis(_velocity, axis) = 0.0f;
    UpdateBounds();
}

void ScrollRect::Awake() {
    onValueChanged.SetOwnerDescription("ScrollRect '" + gameObject()->name + "'");
}

// Ends the drag and drops the speed, so the content doesn't resume coasting when enabled again.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2::zero;
}

void ScrollRect::RegisterType(TypeBuilder<ScrollRect>& builder) {
    builder.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
