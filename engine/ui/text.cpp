/*
 * Feeds a label's settings to the text generator, either to build the mesh or to measure for
 * layout. Settings makes both kinds of request: drawing takes its scale from the world transform,
 * measuring from the canvas. OnPopulateMesh keeps the atlas the generator returns, and
 * GetDrawTexture later describes that atlas as the texture for the mesh, so the mesh has to be
 * built first.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/quad_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

Text::Text() {
    color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f);
}

TextGenerationSettings Text::Settings(bool forDrawing) const {
    TextGenerationSettings s;
    s.font = font.Get();
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncateVertically = verticalOverflow == VerticalWrapMode::Truncate;
    s.color = color;
    const Transform* t = transform();
    if (forDrawing && t != nullptr) {
        // Glyphs are made at the size they show on screen; an unrotated label snaps to the pixel grid.
        const Matrix4x4& m = t->localToWorldMatrix();
        // The absolute value keeps the scale positive for a label mirrored vertically.
        s.scale = std::fabs(t->lossyScale().y);
        // Snapping needs no rotation or skew and one equal, positive scale on both axes; a
        // mirrored or unevenly stretched label is left unsnapped.
        s.snap = m(0, 1) == 0.0f && m(1, 0) == 0.0f && m(0, 0) == m(1, 1) && m(0, 0) > 0.0f;
        s.screenOrigin = {m(0, 3), m(1, 3)};
    } else {
        const Canvas* c = canvas();
        s.scale = c != nullptr ? c->scaleFactor() : 1.0f;
    }
    return s;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    // Cleared before the early return, so a label that became empty does not go on offering its
    // former atlas.
    _atlas = nullptr;
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || text.empty()) return;
    _atlas = _generator.Populate(text, Settings(true), rt->rect(), vh);
}

void Text::GetDrawTexture(QuadTexture& view) const {
    view = QuadTexture{};
    if (_atlas == nullptr) return;
    view.pixels = _atlas->texels().data();
    view.width = _atlas->width();
    view.height = _atlas->height();
    view.stride = _atlas->width();
    view.format = QuadTexture::Format::Alpha;
    view.bilinear = true;
}

float Text::preferredWidth() const {
    return _generator.PreferredWidth(text, Settings(false));
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // The height depends on the rectangle's present width when wrapping, so the width has to be
    // settled before this is read.
    return _generator.PreferredHeight(text, Settings(false), rt != nullptr ? rt->rect().width : 0.0f);
}

void Text::RegisterType(TypeBuilder<Text>& builder) {
    builder.Field("font", &Text::font)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow);
}

}  // namespace engine
