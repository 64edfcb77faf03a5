/*
 * Registers the China edition's screen components and ChinaStar's state enum under fixed names,
 * after the Pirsk types have been registered, so that one call to RegisterChinaTypes covers both
 * sets of types.
 */
#include "game/editions/china/register_china_types.h"

#include "game/editions/china/china_splash.h"
#include "game/editions/china/china_star.h"
#include "game/editions/china/standalone_chinese_disabler.h"
#include "game/editions/china/star_text_selector.h"
#include "game/editions/pirsk/register_pirsk_types.h"
#include "game/foundation/services/registration.h"

void RegisterChinaTypes() {
    Pirsk::RegisterPirskTypes();
    RegisterComponent<ChinaSplash>("ChinaSplash");
    RegisterEnum<ChinaStar::StarSceneState>("ChinaStar.StarSceneState");
    RegisterComponent<ChinaStar>("ChinaStar");
    RegisterComponent<StarTextSelector>("StarTextSelector");
    RegisterComponent<StandaloneChineseDisabler>("StandaloneChineseDisabler");
}
