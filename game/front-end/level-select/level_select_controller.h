#pragma once
// LevelSelectController: the development front end, a plain list of every scene of the build as UI
// buttons, each loading its scene through the loading scene. The template's click is bound (in the
// scene) to LoadScene with the template's own text, so every copy loads the scene its text names.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class RectTransform;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelSelectController : public engine::Behaviour {
  public:
    /// Its layout arranges the buttons.
    engine::Ref<engine::RectTransform> buttonContainer;
    /// Copied once per scene; the first UI text under it shows the scene's name.
    engine::Ref<engine::Button> buttonTemplate;

    void Start() override;
    /// Loads the scene the pressed button's text names, through the loading scene.
    void LoadScene(engine::Text* buttonText);

    static void RegisterType(engine::TypeBuilder<LevelSelectController>& builder);
};
