#pragma once
// LeafGrowthBehaviour: a leaf or branch of a growing tree. Its growth drivers set a level each frame;
// each whole unit of growth moves it one link further along its chain of authored poses, blending
// position, scale and rotation within the link, and the travelled chain is drawn with its line.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class LeafGrowthBehaviour : public engine::Behaviour {
  public:
    /// The pose chain, in growth order.
    std::vector<engine::Ref<engine::GameObject>> targetPositions;
    /// Where the drawn line starts.
    engine::Ref<engine::Transform> initPos;
    /// Not read: the rotation always follows the chain.
    bool doRotation = true;
    bool doLineRenderer = true;
    /// The growth scale, kept here instead of applied when useRotateScale is set.
    engine::Vector3 DesiredScale;
    bool useRotateScale = false;

    void SetLevel(float growthAmount);
    /// The line on this object: the start, poses 0 to max, then currPos.
    void DoLineRenderer(engine::Vector3 currPos, int max);

    static void RegisterType(engine::TypeBuilder<LeafGrowthBehaviour>& builder);
};

}  // namespace GameLogic
