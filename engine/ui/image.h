#pragma once
// Image: a graphic showing a sprite (or, without one, a plain rectangle in its colour) stretched over
// its rectangle; with preserveAspect, fitted inside it at the sprite's aspect, placed by the pivot.
// As a layout element it asks for the sprite's size in canvas units.

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_layout_element.h"

namespace engine {

template <class T>
class TypeBuilder;

class Image : public MaskableGraphic, public ILayoutElement {
  public:
    Ref<Sprite> sprite;
    /// Shown in place of sprite while set; none shows sprite.
    Ref<Sprite> overrideSprite;
    bool preserveAspect = false;

    /// What the image shows: overrideSprite when live, else sprite (null when neither is).
    Sprite* activeSprite() const { return overrideSprite ? overrideSprite.Get() : sprite.Get(); }

    Texture* mainTexture() const override;
    void OnPopulateMesh(VertexHelper& vh) override;
    /// Makes the rectangle the sprite's size in canvas units.
    void SetNativeSize();

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    static void RegisterType(TypeBuilder<Image>& builder);

  private:
    /// The sprite's size in canvas units (its pixels over the canvas's pixels per unit).
    Vector2 NativeSize() const;
};

}  // namespace engine
