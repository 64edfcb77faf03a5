#pragma once
// Graphic: a UI component that draws: it fills a mesh in its rectangle's local space (OnPopulateMesh)
// and names the texture the mesh samples (mainTexture). The draw pass asks every enabled graphic of
// every canvas for its mesh each drawn frame, so public fields written from code show in the next
// frame; a fill must not allocate once its mesh has grown.
//
// The colour drawn is the mesh's vertex colours (a graphic puts `color` in them) times the canvas
// renderer's tint times the effective alpha of the canvas groups above. Cross-fades tween the canvas
// renderer's tint, so `color` keeps what the scene authored.

#include <memory>

#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas;
class CanvasRenderer;
class Material;
class Texture;
class VertexHelper;
struct QuadTexture;
template <class T>
class TypeBuilder;

class Graphic : public UIBehaviour {
  public:
    Graphic();

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Whether rays (touches, clicks) can hit it.
    bool raycastTarget = true;
    /// Null draws with the default UI look. A material with a main texture supplies it when the graphic
    /// names none; its colour tints the graphic.
    Ref<Material> material;

    /// The texture the mesh samples; null samples white. The default is the material's main texture.
    virtual Texture* mainTexture() const;
    /// Fills `vh` (already cleared) in local units. The default is the rectangle in `color`.
    virtual void OnPopulateMesh(VertexHelper& vh);
    /// Whether a screen point inside the rectangle hits it; the rectangle itself has been tested.
    virtual bool Raycast(Vector2 screenPoint) const { return true; }

    /// Tweens the canvas renderer's tint to `target` over `duration` seconds (unscaled when
    /// ignoreTimeScale), taking only the alpha, only the colour, or both. Zero duration or an inactive
    /// object applies it at once. A new fade replaces a running one.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    /// The canvas renderer (added with the graphic).
    CanvasRenderer* canvasRenderer() const;
    /// The nearest enabled canvas at or above the object; null outside any.
    Canvas* canvas() const;
    /// Order among the graphics of the last draw or ray cast: higher is in front; -1 before either.
    int depth() const { return _depth; }

    /// The view of the texture the draw pass samples. Overridden by graphics whose pixels are not a
    /// texture asset (text reads its glyph atlas).
    virtual void GetDrawTexture(QuadTexture& view) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<Graphic>& builder);

  private:
    friend class UIRenderPass;
    friend class EventSystem;
    Routine ColorTween(Color from, Color to, float duration, bool ignoreTimeScale, bool alphaOnly,
                       bool rgbOnly);
    void StopTween();

    std::shared_ptr<RoutineHandle> _tween;
    int _depth = -1;
};

/// A graphic that masks clip. Custom graphics derive from it and fill their own mesh.
class MaskableGraphic : public Graphic {
  public:
    /// False draws it whole even under a clip mask.
    bool maskable = true;

    static void RegisterType(TypeBuilder<MaskableGraphic>& builder);
};

/// Fills a view from a texture asset (2-D texture or render texture); empty for null or others.
void ViewOfTexture(const Texture* texture, QuadTexture& view);

}  // namespace engine
