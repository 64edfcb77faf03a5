#pragma once
// LevelSelectBranchLineGenarerator: an editing aid that writes the points of the branch line drawn
// between two columns of level buttons into the UI line renderer on its object: up, a quarter bend to
// the right, across, a quarter bend up, up again, in the renderer's 0..1 box, mirrored by the flips.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelSelectBranchLineGenarerator : public engine::Behaviour {
  public:
    bool flipX = false;
    bool flipY = false;
    /// An editing switch; nothing reads it.
    bool GenerateLinePointsButton = false;

    /// Nothing without a line renderer on the object.
    void GenerateLinePoints();

    static void RegisterType(engine::TypeBuilder<LevelSelectBranchLineGenarerator>& builder);

  private:
    /// Points of each quarter bend.
    int _curvePointCount = 16;
};
