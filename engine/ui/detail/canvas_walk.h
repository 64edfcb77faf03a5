#pragma once
// The walk over a canvas's objects that drawing and ray casting share, so both see the same graphics
// in the same order with the same group and mask state. Canvases drawn apart come in sorting order
// (ties in enable order); within a canvas, objects in hierarchy order (preorder, siblings in order),
// graphics in component order. A nested canvas that overrides the sorting is left to its own walk, and
// nothing under a disabled nested canvas is drawn or hit.

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine::detail {

struct GraphicVisit {
    Graphic* graphic = nullptr;
    /// The product of the canvas groups' alphas above the graphic.
    float groupAlpha = 1.0f;
    /// No group above lets rays through when false.
    bool blocksRaycasts = true;
    /// The masks' clip in screen pixels, when some mask is above.
    bool clipped = false;
    Rect clip;
};

/// The canvases drawn apart, back to front, into `out` (cleared first).
inline void CollectDrawRoots(std::vector<Canvas*>& out) {
    out.clear();
    for (const Ref<Canvas>& ref : Canvas::enabledCanvases())
        if (Canvas* c = ref.Get(); c != nullptr && c->isActiveAndEnabled() && c->drawsApart())
            out.push_back(c);
    // Insertion sort: stable, allocation-free, and there are few canvases.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

template <class Visit>
void WalkObject(Transform* t, const Canvas* root, GraphicVisit state, Visit& visit) {
    GameObject* object = t->gameObject();
    if (!object->activeSelf()) return;
    const std::vector<Component*>& components = object->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        // A nested canvas that draws apart has its own walk; a disabled one shows nothing.
        if (auto* canvas = dynamic_cast<Canvas*>(c);
            canvas != nullptr && canvas != root && (!canvas->enabled() || canvas->overrideSorting))
            return;
        if (auto* group = dynamic_cast<CanvasGroup*>(c); group != nullptr && group->enabled()) {
            if (group->ignoreParentGroups()) {
                state.groupAlpha = group->alpha();
                state.blocksRaycasts = group->blocksRaycasts();
            } else {
                state.groupAlpha *= group->alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            }
        } else if (auto* mask = dynamic_cast<RectMask2D*>(c); mask != nullptr && mask->IsActive()) {
            const Rect r = mask->screenRect();
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* graphic = dynamic_cast<Graphic*>(components[i]); graphic != nullptr && graphic->enabled()) {
            GraphicVisit v = state;
            v.graphic = graphic;
            visit(v);
        }
    const std::vector<Transform*>& children = t->children();
    for (std::size_t i = 0; i < children.size(); ++i) WalkObject(children[i], root, state, visit);
}

/// Visits every enabled graphic on an active object of the canvas, in draw order.
template <class Visit>
void WalkCanvas(Canvas* root, Visit& visit) {
    GraphicVisit start;
    if (const Transform* parent = root->transform()->parent()) {
        // A canvas drawn apart inside another still fades and blocks with the groups above it.
        start.groupAlpha = CanvasGroup::EffectiveAlpha(parent->gameObject());
        start.blocksRaycasts = CanvasGroup::AllowsRaycasts(parent->gameObject());
    }
    WalkObject(root->transform(), root, start, visit);
}

}  // namespace engine::detail
