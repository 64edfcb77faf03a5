#pragma once
// CrossSellCanvasLogic: the cross-sell screen with the family's other games. With remote configuration
// available the third game's button becomes usable.

#include "engine/core/object.h"
#include "game/front-end/menus/main_menu_screen.h"

namespace engine {
class GameObject;
}  // namespace engine

class CrossPromoUI;

class CrossSellCanvasLogic : public MainMenuScreen {
  public:
    engine::Ref<engine::GameObject> _mainCrossSellGroup;
    engine::Ref<CrossPromoUI> _qn1CrossPromo;
    engine::Ref<CrossPromoUI> _qn3CrossPromo;

    /// Nothing without a remote configuration loader in the scene.
    void ApplyUiUpdate();

    static void RegisterType(engine::TypeBuilder<CrossSellCanvasLogic>& builder);
};
