#pragma once
// Text: a UI label: a UTF-8 string drawn with a font's real glyphs inside the rectangle (see
// TextGenerator for breaking, alignment and truncation). As a layout element it asks for its text's
// width on one line and its height at the width it was given.

#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/text_style.h"

namespace engine {

class GlyphAtlas;
template <class T>
class TypeBuilder;

class Text : public MaskableGraphic, public ILayoutElement {
  public:
    /// Numbers as data stores them.
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    Text();

    /// None draws with the default font family.
    Ref<Font> font;
    /// UTF-8.
    std::string text;
    /// Canvas units of the em.
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Baseline distance as a multiple of the font's own.
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    void OnPopulateMesh(VertexHelper& vh) override;
    void GetDrawTexture(QuadTexture& view) const override;
    /// Lines the last drawn frame showed.
    int lineCount() const { return _generator.lineCount(); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    static void RegisterType(TypeBuilder<Text>& builder);

  private:
    TextGenerationSettings Settings(bool forDrawing) const;

    mutable TextGenerator _generator;
    GlyphAtlas* _atlas = nullptr;
};

}  // namespace engine
