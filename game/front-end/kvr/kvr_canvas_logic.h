#pragma once
// KVRCanvasLogic: the front end's screen of the special chapter. It has nothing of its own: it opens and
// closes with the menu screens' cross-fade.

#include "game/front-end/menus/main_menu_screen.h"

class KVRCanvasLogic : public MainMenuScreen {};
