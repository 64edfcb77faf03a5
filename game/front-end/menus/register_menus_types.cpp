/*
 * Makes the menu classes known to the type registry under the names that scene data uses. A class
 * added to the menus needs its own line in RegisterMenusTypes before data can name it.
 */
#include "game/front-end/menus/register_menus_types.h"

#include "engine/assets/scriptable_object.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/menus/carousel_column.h"
#include "game/front-end/menus/carousel_row.h"
#include "game/front-end/menus/continue_button_controller.h"
#include "game/front-end/menus/cross_promo_remote_config.h"
#include "game/front-end/menus/cross_promo_ui.h"
#include "game/front-end/menus/cross_sell_canvas_logic.h"
#include "game/front-end/menus/demo_end_controller.h"
#include "game/front-end/menus/external_url.h"
#include "game/front-end/menus/language_selection_panel.h"
#include "game/front-end/menus/logo_selector.h"
#include "game/front-end/menus/logo_write_on_controller.h"
#include "game/front-end/menus/main_menu_canvas_logic.h"
#include "game/front-end/menus/main_menu_screen.h"
#include "game/front-end/menus/open_url_controller.h"
#include "game/front-end/menus/quit_game_canvas_logic.h"
#include "game/front-end/menus/settings_canvas_logic.h"

void RegisterMenusTypes() {
    // The second template argument names the base class, here the screen whose fades this type
    // inherits. The base's own line comes further down, so the calls are not ordered by
    // inheritance.
    RegisterComponent<SettingsCanvasLogic, MainMenuScreen>("SettingsCanvasLogic");
    // This one is an asset, not a behaviour on a scene object, hence the ScriptableObject base.
    RegisterComponent<ExternalURL, engine::ScriptableObject>("ExternalURL");
    RegisterComponent<MainMenuScreen>("MainMenuScreen");
    RegisterComponent<ContinueButtonController>("ContinueButtonController");
    RegisterComponent<DemoEndController>("DemoEndController");
    RegisterComponent<QuitGameCanvasLogic, MainMenuScreen>("QuitGameCanvasLogic");
    RegisterComponent<CrossSellCanvasLogic, MainMenuScreen>("CrossSellCanvasLogic");
    RegisterComponent<CrossPromoUI>("CrossPromoUI");
    // A plain record has its fields described in place by the lambda. The strings are the keys its
    // data is matched by, so they must stay as they are if the members are renamed.
    RegisterRecord<CrossPromoRemoteConfig>("CrossPromoRemoteConfig", [](auto& t) {
        t.Field("isOtherGameLive", &CrossPromoRemoteConfig::isOtherGameLive)
            .Field("isQn3Live", &CrossPromoRemoteConfig::isQn3Live);
    });
    RegisterComponent<MainMenuCanvasLogic>("MainMenuCanvasLogic");
    RegisterComponent<LogoSelector>("LogoSelector");
    RegisterComponent<LogoWriteOnController>("LogoWriteOnController");
    RegisterComponent<OpenURLController>("OpenURLController");
    RegisterComponent<CarouselColumn>("CarouselColumn");
    RegisterComponent<CarouselRow>("CarouselRow");
    RegisterComponent<LanguageSelectionPanel>("LanguageSelectionPanel");
}
