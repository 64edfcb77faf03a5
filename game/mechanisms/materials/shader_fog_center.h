#pragma once
// ShaderFogCenter: keeps a height fog band on the object: "_YFogMin" is the object's world height and
// "_YFogMax" lies fogLength x its world y scale below it (the shaders read them that way round). It
// writes only when either height moved beyond 0.001 since the values last written, which start at 0:
// a band within 0.001 of height 0 is therefore never written.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

class ShaderFogCenter : public engine::Behaviour {
  public:
    static constexpr const char* KEY_YFOGMIN_PROPERTY = "_YFogMin";
    static constexpr const char* KEY_YFOGMAX_PROPERTY = "_YFogMax";
    static constexpr float kChangeThreshold = 0.001f;

    float fogLength = 1.0f;
    std::vector<engine::Ref<engine::Material>> materials;

    void Update() override;

    static void RegisterType(engine::TypeBuilder<ShaderFogCenter>& builder);

  private:
    /// What "_YFogMax" was last given (the bottom of the band).
    float _previousFogMaxPosition = 0.0f;
    /// What "_YFogMin" was last given (the top of the band).
    float _previousFogMinPosition = 0.0f;
};
