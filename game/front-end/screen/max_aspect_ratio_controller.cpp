/*
 * Insets the left and right edges of its own rectangle by half of whatever parent width exceeds
 * the cap. Start finds the parent and passes its size to Refresh; later size notices do the same,
 * but have no effect until Start has stored a parent.
 */
#include "game/front-end/screen/max_aspect_ratio_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/core/Console/d.h"

void MaxAspectRatioController::Start() {
    _parent = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(transform()->parent()));
    if (_parent) Refresh(_parent->sizeDelta());
}

void MaxAspectRatioController::OnRectTransformDimensionsChange() {
    const engine::RectTransform* parent = _parent.Get();
    if (parent == nullptr) return;
    const engine::Vector2 size = parent->sizeDelta();
    // The limit is on the squared distance, so a change under about 0.00001 units counts as none.
    if ((size - _size).sqrMagnitude() >= 1e-10f) Refresh(size);
}

void MaxAspectRatioController::Refresh(engine::Vector2 size) {
    // Stored before the offsets are written, so a notice raised by those writes finds the parent's
    // size unchanged and ends there.
    _size = size;
    engine::RectTransform* own = engine::RectTransform::Of(gameObject());
    if (own == nullptr) {
        D::Error("UI", "MaxAspectRatioController needs a rectangle on its own object", this);
        return;
    }
    // A 2400 by 1000 parent exceeds 2333.33 by 66.67, giving 33.33 a side; at 2000 the difference
    // is negative and is clamped to 0.
    const float pillar = std::max(0.0f, (size.x - size.y * MaxVisibleAspectRatio) * 0.5f);
    // Written only when changed: a write raises the notice again.
    const engine::Vector2 offsetMin = own->offsetMin();
    if (offsetMin.x != pillar) own->SetOffsetMin({pillar, offsetMin.y});
    const engine::Vector2 offsetMax = own->offsetMax();
    if (offsetMax.x != -pillar) own->SetOffsetMax({-pillar, offsetMax.y});
}

void MaxAspectRatioController::RegisterType(engine::TypeBuilder<MaxAspectRatioController>&) {}
