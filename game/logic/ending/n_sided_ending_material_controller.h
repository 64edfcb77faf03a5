#pragma once
// NSidedEndingMaterialController: the colour ending. The camera's clear colour and the frame
// material's three colours follow an older-style rotator: set k belongs to the angle 180 x k degrees,
// angles in between blend, angles past the last set show the last set and angles below 0 show set 0.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Camera;
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine
class DEPRECATED_RotatorDriver;

namespace GameLogic {

class NSidedEndingColorSet;

class NSidedEndingMaterialController : public engine::Behaviour {
  public:
    engine::Ref<DEPRECATED_RotatorDriver> rotator;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::MeshRenderer> frameRenderer;
    /// At least two sets; with one, that set is shown, with none nothing changes.
    std::vector<engine::Ref<NSidedEndingColorSet>> colorSets;

    void Update() override;

    void SetValues(engine::Color clearColor, engine::Color frameColorX, engine::Color frameColorY,
                   engine::Color frameColorZ);
    void Preview(NSidedEndingColorSet* colorSet);

    static void RegisterType(engine::TypeBuilder<NSidedEndingMaterialController>& builder);
};

}  // namespace GameLogic
