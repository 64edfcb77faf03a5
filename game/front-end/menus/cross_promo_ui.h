#pragma once
// CrossPromoUI: one promoted game's button: usable once the game is live, with a "coming soon" text
// until then.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class CrossPromoUI : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> _comingSoonText;
    engine::Ref<engine::Button> _button;

    /// Each part missing in the scene is left alone.
    void RefreshUI(bool isLive);

    static void RegisterType(engine::TypeBuilder<CrossPromoUI>& builder);
};
