#pragma once
// MaterialHider: fades one colour property's alpha of a renderer's own material in (Show) or out
// (Hide), which scene logic calls by name. Only the alpha moves; red, green and blue stay the ones the
// material had at start. A finished hide disables the renderer; Show enables it again. A fade that is
// turned round before it ends starts back from wherever the alpha has got to.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Material;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class MaterialHider : public engine::Behaviour {
  public:
    /// Alpha distance at which a fade lands on its target.
    static constexpr float kSnapDistance = 0.01f;

    engine::Ref<engine::Renderer> objectRenderer;
    /// Rate of the exponential fade: each frame covers frame time x speed of what is left (at most all).
    float speed = 5.0f;
    std::string propertyName = "_TintColor";
    float propertyValueWhenVisible = 1.0f;
    float propertyValueWhenHidden = 0.0f;

    void Start() override;
    void Update() override;

    void Show();
    void Hide();

    bool isShowing() const { return _isShowing; }
    bool isHiding() const { return _isHiding; }

    static void RegisterType(engine::TypeBuilder<MaterialHider>& builder);

  private:
    /// The renderer's own material, or null (logged once) when there is no renderer to fade.
    engine::Material* FadedMaterial();
    /// One frame of the fade towards the alpha; true once it has landed.
    bool FadeTowards(engine::Material& material, float target);

    bool _isShowing = false;
    bool _isHiding = false;
    bool _reportedMissing = false;
    engine::Color _propertyStartColor;
};
