/*
 * Draws a texture as a single quad over the object's rectangle. The texture override picks what is
 * sampled, and the mesh override maps the uv rectangle onto the corners.
 */
#include "engine/ui/raw_image.h"

#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

Texture* RawImage::mainTexture() const {
    if (Texture* t = texture.Get()) return t;
    return Graphic::mainTexture();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    // Without a rect transform there is no area to cover, so no vertices are added.
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    const Color32 c = color;
    const Rect& uv = uvRect;
    // Corners run bottom-left, top-left, top-right, bottom-right, and each uv must stay paired
    // with its corner or the picture twists.
    const UIVertex quad[4] = {{{r.xMin(), r.yMin(), 0.0f}, c, {uv.xMin(), uv.yMin()}},
                              {{r.xMin(), r.yMax(), 0.0f}, c, {uv.xMin(), uv.yMax()}},
                              {{r.xMax(), r.yMax(), 0.0f}, c, {uv.xMax(), uv.yMax()}},
                              {{r.xMax(), r.yMin(), 0.0f}, c, {uv.xMax(), uv.yMin()}}};
    vh.AddUIVertexQuad(quad);
}

void RawImage::RegisterType(TypeBuilder<RawImage>& builder) {
    builder.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
