/*
 * Keeps each enabled root canvas the size of the screen and lists the enabled canvases in enabling
 * order. OnEnable joins the list, listens for resolution changes and sizes the canvas at once; the
 * listener, SetScaleFactor and ForceUpdateCanvases size it again later. Where an active scaler is
 * present its Handle runs before UpdateRootRect, which divides the screen size by the scale
 * factor.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_render_pass.h"

namespace engine {
namespace {

struct State {
    std::vector<Ref<Canvas>> enabled;
};

// The first call registers a hook that empties the list on an engine reset. The flag is set before
// registering, so a nested call to S cannot register it twice.
State& S() {
    static State state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { S().enabled.clear(); });
    }
    return state;
}

}  // namespace

float Canvas::scaleFactor() const {
    // A nested canvas reports the root's factor; its own stored value counts only while it is
    // itself the root.
    if (const Canvas* root = rootCanvas(); root != nullptr && root != this) return root->_scaleFactor;
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float value) {
    // UpdateRootRect divides by this value. NaN fails the first test along with zero and
    // negatives, and infinity fails the second.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("Canvas '" + gameObject()->name + "': refused scale factor " + std::to_string(value) +
                       "; it must be positive and finite",
                   this);
        return;
    }
    if (value == _scaleFactor) return;
    _scaleFactor = value;
    // A disabled or nested canvas only stores the value; OnEnable applies it if the canvas is a
    // root by then.
    if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

bool Canvas::isRootCanvas() const {
    const Transform* own = transform();
    // Starts at the parent, so the canvas's own enabled state plays no part in the answer.
    for (const Transform* t = own != nullptr ? own->parent() : nullptr; t != nullptr; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->enabled())
            return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Walks to the top without stopping, so the last match is the outermost. With no enabled
    // canvas on the way the result is this canvas, even if it is disabled.
    for (const Transform* t = transform(); t != nullptr; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

Rect Canvas::pixelRect() const {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::UpdateRootRect() {
    RectTransform* rect = RectTransform::Ensure(gameObject());
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // On a 1920 by 1080 screen with a factor of 2 the local size is 960 by 540, the scale 2 and
    // the centre (960, 540) in pixels.
    rect->DriveAsRootCanvas({w / _scaleFactor, h / _scaleFactor}, _scaleFactor, {w * 0.5f, h * 0.5f});
}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}

void Canvas::OnEnable() {
    auto& s = S();
    s.enabled.emplace_back(this);
    UIRenderPass::Install();
    // Whether this is a root is asked at each notice, since the canvas may have been moved under
    // another one since it was enabled. The listener captures this, so OnDisable has to remove it.
    _screenListener = Screen::AddResolutionChangedListener([this](int, int) {
        if (!isRootCanvas()) return;
        if (auto* scaler = gameObject()->GetComponent<CanvasScaler>();
            scaler != nullptr && scaler->IsActive())
            scaler->Handle();
        // Not left to the scaler: SetScaleFactor returns early when the factor is unchanged, yet
        // the screen size may still differ.
        UpdateRootRect();
    });
    if (isRootCanvas()) {
        if (auto* scaler = gameObject()->GetComponent<CanvasScaler>();
            scaler != nullptr && scaler->IsActive())
            scaler->Handle();
        UpdateRootRect();
    }
}

void Canvas::OnDisable() {
    Screen::RemoveResolutionChangedListener(_screenListener);
    _screenListener = 0;
    auto& list = S().enabled;
    // Also sweeps out references whose canvas is gone. The remaining order is kept, which the
    // drawing of equal sorting orders relies on.
    std::erase_if(list, [this](const Ref<Canvas>& c) { return c.Get() == this || c.Get() == nullptr; });
}

std::span<const Ref<Canvas>> Canvas::enabledCanvases() {
    // The span views the live vector, so enabling or disabling a canvas can invalidate it; do not
    // hold it across such a call.
    return S().enabled;
}

void Canvas::ForceUpdateCanvases() {
    auto& list = S().enabled;
    // Index walks: a rectangle notice may enable or disable canvases.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Canvas* canvas = list[i].Get();
        if (canvas == nullptr || !canvas->isRootCanvas()) continue;
        if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
            scaler != nullptr && scaler->IsActive())
            scaler->Handle();
        canvas->UpdateRootRect();
        if (RectTransform* rect = RectTransform::Of(canvas->gameObject())) rect->ForceUpdateRectTransforms();
    }
    // Runs once, after the loop, so that pending layouts work from root rectangles already brought
    // up to date.
    LayoutRebuilder::RebuildPending();
}

void Canvas::RegisterType(TypeBuilder<Canvas>& builder) {
    builder.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Field("scaleFactor", &Canvas::_scaleFactor);
}

}  // namespace engine
