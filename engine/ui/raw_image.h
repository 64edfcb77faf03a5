#pragma once
// RawImage: a graphic showing a texture (a 2-D texture or a render target, such as an icon camera's)
// over its rectangle, through a uv rectangle. Without a texture it shows the material's main texture,
// or a plain rectangle in its colour.

#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

template <class T>
class TypeBuilder;

class RawImage : public MaskableGraphic {
  public:
    /// None is a valid state: code tests it before swapping textures in.
    Ref<Texture> texture;
    /// The part of the texture shown, in 0..1 texture coordinates (outside repeats or clamps).
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    Texture* mainTexture() const override;
    void OnPopulateMesh(VertexHelper& vh) override;

    static void RegisterType(TypeBuilder<RawImage>& builder);
};

}  // namespace engine
