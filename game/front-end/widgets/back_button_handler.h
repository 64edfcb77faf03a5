#pragma once
// BackButtonHandler: the back key (Escape; the Android back button arrives as it) clicks a button,
// unless the UI host's input blocker is active and enabled. The click event is invoked directly, so a
// hidden or non-interactable button still acts: the key is a shortcut.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

class BackButtonHandler : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> buttonToInvoke;

    void Update() override;

    static void RegisterType(engine::TypeBuilder<BackButtonHandler>& builder);
};
