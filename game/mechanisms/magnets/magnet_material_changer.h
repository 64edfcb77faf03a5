#pragma once
// MagnetMaterialChanger: shows whether any of its attach points is powered by blending the renderer on
// its object to materialOn or materialOff through the scene's MaterialBlendService, only when that
// changes. On in its first frame it starts its blend to materialOn then; off from the start it does
// nothing.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/magnets/magnets_constants.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine
class MagnetAttachPoint;

class MagnetMaterialChanger : public engine::Behaviour {
  public:
    engine::Ref<engine::Material> materialOn;
    engine::Ref<engine::Material> materialOff;
    /// Seconds.
    float durationToOn = kMagnetChangerDefaultDuration;
    float durationToOff = kMagnetChangerDefaultDuration;
    std::vector<engine::Ref<MagnetAttachPoint>> attachPoints;

    void Awake() override;
    void Update() override;

    bool wasOnLastFrame() const { return _wasOnLastFrame; }

    static void RegisterType(engine::TypeBuilder<MagnetMaterialChanger>& builder);

  private:
    engine::Ref<engine::Renderer> _renderer;
    bool _wasOnLastFrame = false;
};
