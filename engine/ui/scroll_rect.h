#pragma once
// ScrollRect: a scroll view. Dragging moves the content's anchored position along the enabled axes
// (vertical and/or horizontal) inside the viewport; clamped movement keeps the content over the
// viewport, elastic movement lets it stretch past the edges and springs it back; with inertia the
// content keeps moving after a release and slows down. The normalised position is 0 at the content's
// bottom (left) and 1 at its top (right). onValueChanged tells the normalised position whenever the
// content or the view moved. Its per-frame motion runs in unscaled time.

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace engine {

template <class T>
class TypeBuilder;

class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    /// Numbers as data stores them.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollRectEvent = UIEvent<Vector2>;

    Ref<RectTransform> content;
    /// None: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic spring takes to bring the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    ScrollRectEvent onValueChanged;

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 value) { _velocity = value; }
    void StopMovement() { _velocity = Vector2::zero; }

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void Awake() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<ScrollRect>& builder);

  private:
    const RectTransform* viewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdatePrevData();

    Rect _viewBounds;
    Rect _contentBounds;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Rect _prevViewBounds;
    Rect _prevContentBounds;
    Vector2 _prevPosition;
    bool _hasPrev = false;
};

}  // namespace engine
