/*
 * Turns the remote configuration loader's validity into a single refresh of the third game's
 * promotion.
 */
#include "game/front-end/menus/cross_sell_canvas_logic.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/front-end/menus/cross_promo_ui.h"
#include "qn-common/RemoteConfig/remote_config_loader.h"

void CrossSellCanvasLogic::ApplyUiUpdate() {
    // Validity is the whole test: no configured value is read, and without a valid loader the
    // promotion keeps the state it already had.
    if (!QNCommon::RemoteConfigLoader::IsValid()) return;
    if (CrossPromoUI* promo = _qn3CrossPromo.Get()) promo->RefreshUI(true);
}

void CrossSellCanvasLogic::RegisterType(engine::TypeBuilder<CrossSellCanvasLogic>& builder) {
    builder.Field("_mainCrossSellGroup", &CrossSellCanvasLogic::_mainCrossSellGroup)
        .Field("_qn1CrossPromo", &CrossSellCanvasLogic::_qn1CrossPromo)
        .Field("_qn3CrossPromo", &CrossSellCanvasLogic::_qn3CrossPromo)
        .Method("ApplyUiUpdate", &CrossSellCanvasLogic::ApplyUiUpdate);
}
