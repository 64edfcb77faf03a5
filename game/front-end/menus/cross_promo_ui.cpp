/*
 * One flag drives both parts in opposite directions: false shows the text and makes the button
 * unusable, true hides the text and makes it usable, so the two cannot disagree after a refresh.
 */
#include "game/front-end/menus/cross_promo_ui.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"

void CrossPromoUI::RefreshUI(bool isLive) {
    if (engine::GameObject* text = _comingSoonText.Get()) text->SetActive(!isLive);
    if (engine::Button* button = _button.Get()) button->SetInteractable(isLive);
}

void CrossPromoUI::RegisterType(engine::TypeBuilder<CrossPromoUI>& builder) {
    builder.Field("_comingSoonText", &CrossPromoUI::_comingSoonText)
        .Field("_button", &CrossPromoUI::_button)
        .Method("RefreshUI", &CrossPromoUI::RefreshUI, {"isLive"});
}
