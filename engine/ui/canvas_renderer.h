#pragma once
// CanvasRenderer: the per-object tint a graphic is drawn with, on top of the graphic's own colour.
// Cross-fades and fades of a whole label (a page of text fading in) work on it, so the graphic's own
// colour stays what the scene authored. Every graphic has one (added with the graphic).

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class CanvasRenderer final : public Component {
  public:
    Color GetColor() const { return _color; }
    void SetColor(Color value) { _color = value; }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float value) { _color.a = value; }
    /// A culled renderer draws nothing (its graphic still takes rays).
    bool cull = false;

  private:
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
