#pragma once
// UILineRenderer: a polyline through points given in a normalised box (0..1 on both axes) spanning the
// graphic's rectangle, drawn in its colour with the given thickness in canvas units. Each segment is a
// band with square ends reaching half the thickness past its points, so corners have no gaps.

#include <vector>

#include "engine/math/vector2.h"
#include "engine/ui/graphic.h"

namespace engine {

template <class T>
class TypeBuilder;

class UILineRenderer : public MaskableGraphic {
  public:
    std::vector<Vector2> points;
    float lineThickness = 2.0f;

    void OnPopulateMesh(VertexHelper& vh) override;

    static void RegisterType(TypeBuilder<UILineRenderer>& builder);
};

}  // namespace engine
