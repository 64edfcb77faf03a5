/*
 * Draws one textured quad for the active sprite and reports that sprite's size to the layout
 * system. Texture, mesh and size all go through activeSprite(), so an override changes them
 * together. Without a sprite the quad fills the rectangle, the texture comes from the base class
 * and the preferred size is zero.
 */
#include "engine/ui/image.h"

#include "engine/reflect/type_builder.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

Texture* Image::mainTexture() const {
    if (const Sprite* s = activeSprite()) return s->texture();
    return Graphic::mainTexture();
}

Vector2 Image::NativeSize() const {
    const Sprite* s = activeSprite();
    if (s == nullptr) return Vector2::zero;
    const Canvas* c = canvas();
    // Outside a canvas 100 stands in for the reference. A sprite 200 pixels wide at 50 pixels per
    // unit then measures 200 * (100 / 50) = 400 units.
    const float reference = c != nullptr ? c->referencePixelsPerUnit : 100.0f;
    const float unitsPerPixel = reference / s->pixelsPerUnit();
    return s->rect().size() * unitsPerPixel;
}

float Image::preferredWidth() const {
    return NativeSize().x;
}

float Image::preferredHeight() const {
    return NativeSize().y;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || activeSprite() == nullptr) return;
    // The anchors are brought together first because the size delta equals the rectangle's size
    // only when they coincide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(NativeSize());
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    Rect r = rt->rect();
    const Sprite* s = activeSprite();
    Vector2 uvMin(0.0f, 0.0f), uvMax(1.0f, 1.0f);
    if (s != nullptr) {
        uvMin = s->uv()[1];
        uvMax = s->uv()[3];
        const Vector2 size = s->rect().size();
        // Zero sizes skip the fitting, as the ratios below would divide by them.
        if (preserveAspect && size.x > 0.0f && size.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            const Vector2 pivot = rt->pivot();
            const float spriteRatio = size.x / size.y;
            // The side with room to spare shrinks and the pivot shares out the gap: a square
            // sprite in a 200 by 100 rectangle becomes 100 wide, and a pivot of 0.5 moves it right
            // by 50.
            if (spriteRatio > r.width / r.height) {
                const float old = r.height;
                r.height = r.width / spriteRatio;
                r.y += (old - r.height) * pivot.y;
            } else {
                const float old = r.width;
                r.width = r.height * spriteRatio;
                r.x += (old - r.width) * pivot.x;
            }
        }
    }
    const Color32 c = color;
    // Corners run from lower left through upper left and upper right to lower right, each paired
    // with the matching texture corner.
    const UIVertex quad[4] = {{{r.xMin(), r.yMin(), 0.0f}, c, {uvMin.x, uvMin.y}},
                              {{r.xMin(), r.yMax(), 0.0f}, c, {uvMin.x, uvMax.y}},
                              {{r.xMax(), r.yMax(), 0.0f}, c, {uvMax.x, uvMax.y}},
                              {{r.xMax(), r.yMin(), 0.0f}, c, {uvMax.x, uvMin.y}}};
    vh.AddUIVertexQuad(quad);
}

void Image::RegisterType(TypeBuilder<Image>& builder) {
    builder.Field("sprite", &Image::sprite)
        .Field("overrideSprite", &Image::overrideSprite)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
