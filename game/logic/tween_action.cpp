/*
 * Replaces the authored component with the tween service at each initialisation, before the base
 * set-up runs, and supplies a fallback display name.
 */
#include "game/logic/tween_action.h"

#include "game/foundation/tween/tween_service.h"

namespace GameLogic {

void TweenAction::OnInit() {
    _tweenService = TweenService::Instance();
    methodSerializer.component = engine::Ref<engine::Component>(_tweenService.Get());
    CallMethod::OnInit();
}

std::string TweenAction::info() const {
    return name.empty() ? std::string("TweenAction") : name;
}

}  // namespace GameLogic
