#pragma once
// MainMenuCanvasLogic: the front end's menu buttons. Touch screens (portrait) get the mobile menu
// button, centred horizontally; screens with a pointer (landscape) get the pointer's menu button and
// the quit button.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class MainMenuCanvasLogic : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> menuButton_mobile;
    engine::Ref<engine::GameObject> menuButton_pc;
    engine::Ref<engine::GameObject> quitButton;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<MainMenuCanvasLogic>& builder);
};
