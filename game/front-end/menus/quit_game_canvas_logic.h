#pragma once
// QuitGameCanvasLogic: the quit screen, shown only where the game has a pointer (landscape); in portrait
// it removes itself at start.

#include "game/front-end/menus/main_menu_screen.h"

class QuitGameCanvasLogic : public MainMenuScreen {
  public:
    void Start() override;
    /// Asks the application to quit.
    void QuitGame();

    static void RegisterType(engine::TypeBuilder<QuitGameCanvasLogic>& builder);
};
