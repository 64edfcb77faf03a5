/*
 * A graphic supplies a quad, a colour and a view of its texture's pixels, and relies on a
 * CanvasRenderer on the same object to hold the tint that fades change. Waking adds the components
 * it needs, and enabling or disabling asks for a new layout. Fades run as a coroutine that writes
 * the renderer's colour each frame, with at most one tracked at a time. The graphic's own `color`
 * field is not altered by a fade.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/quad_rasterizer.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

Graphic::Graphic() = default;

Texture* Graphic::mainTexture() const {
    const Material* m = material.Get();
    return m != nullptr ? m->mainTexture() : nullptr;
}

void Graphic::GetDrawTexture(QuadTexture& view) const {
    ViewOfTexture(mainTexture(), view);
}

// Fills a view that points into the texture's storage without owning it, so it must not be used
// after the texture changes its buffer. A null or unrecognised texture leaves no pixels set.
void ViewOfTexture(const Texture* texture, QuadTexture& view) {
    view = QuadTexture{};
    if (texture == nullptr) return;
    // Every filter mode other than Point is drawn as bilinear.
    view.bilinear = texture->filterMode != FilterMode::Point;
    view.repeat = texture->wrapMode == TextureWrapMode::Repeat;
    if (const auto* t2d = dynamic_cast<const Texture2D*>(texture)) {
        view.pixels = t2d->pixels32().data();
        view.width = t2d->width();
        view.height = t2d->height();
        // The stride is counted in pixels, and rows follow each other without gaps.
        view.stride = t2d->width();
    } else if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        // A render target shows what its camera drew last; one never drawn into has no pixels yet.
        if (!rt->IsCreated()) return;
        FrameBuffer& buffer = const_cast<RenderTexture*>(rt)->buffer();
        view.pixels = buffer.color().data();
        view.width = buffer.width();
        view.height = buffer.height();
        view.stride = buffer.width();
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    const Color32 c = color;
    // Corners run bottom left, top left, top right, bottom right, and the texture coordinates
    // follow the same order so the whole texture covers the rect once.
    const UIVertex quad[4] = {{{r.xMin(), r.yMin(), 0.0f}, c, {0.0f, 0.0f}},
                              {{r.xMin(), r.yMax(), 0.0f}, c, {0.0f, 1.0f}},
                              {{r.xMax(), r.yMax(), 0.0f}, c, {1.0f, 1.0f}},
                              {{r.xMax(), r.yMin(), 0.0f}, c, {1.0f, 0.0f}}};
    vh.AddUIVertexQuad(quad);
}

CanvasRenderer* Graphic::canvasRenderer() const {
    GameObject* object = gameObject();
    return object != nullptr ? object->GetComponent<CanvasRenderer>() : nullptr;
}

// The search begins at the graphic's own object and passes over disabled canvases, so an enabled
// one further up can still be found.
Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t != nullptr; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->enabled()) return c;
    return nullptr;
}

// The fades do nothing without a renderer, so one is added here when the object has none.
void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
    if (canvasRenderer() == nullptr) gameObject()->AddComponent<CanvasRenderer>();
}

void Graphic::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Leaving needs a rebuild as much as arriving does, since a layout may close the gap or make room.
void Graphic::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Clearing the handle makes a second call harmless and keeps a finished fade from being stopped
// later.
void Graphic::StopTween() {
    if (_tween) StopCoroutine(_tween);
    _tween.reset();
}

Routine Graphic::ColorTween(Color from, Color to, float duration, bool ignoreTimeScale, bool alphaOnly,
                            bool rgbOnly) {
    const auto apply = [this, from, to, alphaOnly, rgbOnly](float t) {
        // The renderer is looked up on each step because it may be removed while the fade is
        // running.
        CanvasRenderer* cr = canvasRenderer();
        if (cr == nullptr) return;
        Color c = Color::LerpUnclamped(from, to, t);
        // The channels left out of the fade are held at their starting values, not at whatever the
        // renderer shows now.
        if (alphaOnly) c = Color(from.r, from.g, from.b, c.a);
        if (rgbOnly) c.a = from.a;
        cr->SetColor(c);
    };
    float elapsed = 0.0f;
    // With a duration of 0.5 and frames of 0.2, the steps are 0.4, 0.8 and then 1.2 clamped to 1.
    // A duration of zero or less skips the loop, which also avoids the division, and lands on the
    // target at once.
    while (elapsed < duration) {
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        apply(std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_yield WaitNextFrame();
    }
    apply(1.0f);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    CanvasRenderer* cr = canvasRenderer();
    // With neither channel group chosen the call changes nothing, and a fade already running
    // carries on.
    if (cr == nullptr || (!useRGB && !useAlpha)) return;
    const Color current = cr->GetColor();
    // A running fade must still be stopped here, or it would carry the colour away from the target
    // it has just met.
    if (current == target) {
        StopTween();
        return;
    }
    const bool alphaOnly = !useRGB && useAlpha;
    const bool rgbOnly = useRGB && !useAlpha;
    // The old fade is stopped before the new one starts, otherwise both would write the renderer's
    // colour each frame.
    StopTween();
    Routine tween = ColorTween(current, target, duration, ignoreTimeScale, alphaOnly, rgbOnly);
    if (!gameObject()->activeInHierarchy()) {
        // No routine runs on an inactive object: the fade lands at once.
        Color c = target;
        // The same channel masking as in ColorTween, so an inactive object ends with the colour a
        // full fade would have reached.
        if (alphaOnly) c = Color(current.r, current.g, current.b, target.a);
        if (rgbOnly) c.a = current.a;
        cr->SetColor(c);
        return;
    }
    _tween = StartCoroutine(std::move(tween));
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is never shown: with `useRGB` false only the alpha is taken from this colour. It
    // does take part in the early equality test, so that shortcut applies only when the renderer's
    // tint is white.
    CrossFadeColor(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::RegisterType(TypeBuilder<Graphic>& builder) {
    builder.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material)
        .Method("CrossFadeColor", &Graphic::CrossFadeColor,
                {"targetColor", "duration", "ignoreTimeScale", "useAlpha", "useRGB"}, {Value(true)})
        .Method("CrossFadeAlpha", &Graphic::CrossFadeAlpha, {"alpha", "duration", "ignoreTimeScale"});
}

void MaskableGraphic::RegisterType(TypeBuilder<MaskableGraphic>& builder) {
    builder.Field("maskable", &MaskableGraphic::maskable);
}

}  // namespace engine
