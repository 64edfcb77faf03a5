/*
 * Inverts the list object's own active flag, so two clicks restore it; without a list a click does
 * nothing.
 */
#include "tavik-common/developer-panel/developer_panel_filter_button.h"

#include "engine/core/game_object.h"

namespace TavikCommon {

void DeveloperPanelFilterButton::OnClick(bool active) {
    engine::RectTransform* list = filterListRect.Get();
    if (list == nullptr) return;
    engine::GameObject* object = list->gameObject();
    object->SetActive(!object->activeSelf());
}

}  // namespace TavikCommon
