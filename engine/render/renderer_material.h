#pragma once
// RendererMaterial: gives the renderer on its object a material described in scene data (a shader
// by name, a colour and the shader keywords it turns on), since materials are made at run time rather
// than stored as files.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

class Material;

class RendererMaterial final : public Behaviour {
  public:
    std::string shader = "Varrow/Uber";
    Color color = Color::white;
    int renderQueue = -1;               ///< -1 keeps the shader's queue
    std::vector<std::string> keywords;  ///< enabled on the material, e.g. "TEXTURE_ON"

    void Awake() override;
    void OnDestroy() override;

    Material* material() const;

  private:
    Ref<Material> _material;
};

}  // namespace engine
