/*
 * Registers the arcade edition's component types by name, with the intro video types first, since
 * LumoraSplashLogic holds a reference to one of them.
 */
#include "game/editions/arcade/register_arcade_types.h"

#include "game/editions/arcade/alternate_game_text_setter.h"
#include "game/editions/arcade/lumora_splash_logic.h"
#include "game/foundation/services/registration.h"
#include "tavik-common/lumora-video/register_lumora_video_types.h"

void RegisterArcadeTypes() {
    TavikCommon::RegisterLumoraVideoTypes();
    RegisterComponent<LumoraSplashLogic>("LumoraSplashLogic");
    RegisterComponent<AlternateGameTextSetter>("AlternateGameTextSetter");
}
