/*
 * Builds sprites and derives their quad from a few stored values. Create settles the rectangle and
 * scale first, because the texture coordinates are computed once from them and kept, while
 * vertices() and bounds() work out the local quad on each call. Both corner arrays share one
 * order, which kTriangles indexes and bounds() relies on.
 */
#include "engine/render/sprite.h"

#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture_2d.h"

namespace engine {

Sprite::Sprite() {
    RenderAssets::Track(this);
}

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit) {
    auto* sprite = Object::Create<Sprite>();
    sprite->_texture = texture;
    sprite->_pivot = pivot;
    Rect r = rect;
    if (texture != nullptr) {
        const float w = static_cast<float>(texture->width());
        const float h = static_cast<float>(texture->height());
        // The corners are clamped, not the size, so the overlap is kept: x -10 to 40 on a
        // 32-pixel-wide texture becomes 0 to 32. A rect wholly outside collapses to zero width or
        // height.
        Rect clamped = Rect::MinMaxRect(Mathf::Clamp(r.xMin(), 0.0f, w), Mathf::Clamp(r.yMin(), 0.0f, h),
                                        Mathf::Clamp(r.xMax(), 0.0f, w), Mathf::Clamp(r.yMax(), 0.0f, h));
        if (clamped != r)
            Log::Error("Sprite: rect (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                       std::to_string(r.width) + ", " + std::to_string(r.height) + ") lies outside the " +
                       std::to_string(texture->width()) + " x " + std::to_string(texture->height()) +
                       " texture; clamped to it");
        r = clamped;
        sprite->name = texture->name;
    } else {
        Log::Error("Sprite: made without a texture; it shows nothing");
    }
    // Written as a negated test so that NaN is replaced too; vertices() divides by this value.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Error("Sprite: pixelsPerUnit " + std::to_string(pixelsPerUnit) + " is not positive; 1 is used");
        pixelsPerUnit = 1.0f;
    }
    sprite->_rect = r;
    sprite->_pixelsPerUnit = pixelsPerUnit;
    const float tw = texture != nullptr ? static_cast<float>(texture->width()) : 1.0f;
    const float th = texture != nullptr ? static_cast<float>(texture->height()) : 1.0f;
    const float u0 = r.xMin() / tw, u1 = r.xMax() / tw, v0 = r.yMin() / th, v1 = r.yMax() / th;
    sprite->_uv = {Vector2(u0, v1), Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1)};
    return sprite;
}

Texture2D* Sprite::texture() const {
    return _texture.Get();
}

std::array<Vector2, 4> Sprite::vertices() const {
    // A 200 x 100 rect with a centred pivot at 100 pixels per unit spans x -1 to 1 and y -0.5 to
    // 0.5.
    const float left = -_pivot.x * _rect.width / _pixelsPerUnit;
    const float bottom = -_pivot.y * _rect.height / _pixelsPerUnit;
    const float right = left + _rect.width / _pixelsPerUnit;
    const float top = bottom + _rect.height / _pixelsPerUnit;
    return {Vector2(left, top), Vector2(left, bottom), Vector2(right, bottom), Vector2(right, top)};
}

Bounds Sprite::bounds() const {
    std::array<Vector2, 4> v = vertices();
    Bounds out;
    // Corner 1 is bottom-left and corner 3 top-right, so they serve as minimum and maximum; the
    // box has no depth.
    out.SetMinMax(Vector3(v[1].x, v[1].y, 0.0f), Vector3(v[3].x, v[3].y, 0.0f));
    return out;
}

}  // namespace engine
