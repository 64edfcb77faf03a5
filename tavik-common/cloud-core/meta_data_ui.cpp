/*
 * Fills a row from the flags it is given and, on delete, reports the stored id with the state of
 * both toggles. SetUI must run first, as it sets that id.
 */
#include "tavik-common/cloud-core/meta_data_ui.h"

#include "engine/core/game_object.h"

namespace TavikCommon::Cloud::Core {
namespace {

void SetObjectActive(const engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject()->SetActive(active);
}

// A toggle hidden by SetUI is not active, so a copy that does not exist cannot be reported as
// ticked.
bool CountsAsOn(const engine::Toggle* toggle) {
    return toggle != nullptr && toggle->isActiveAndEnabled() && toggle->isOn();
}

}  // namespace

void MetaDataUI::SetUI(const std::string& id, bool inCloud, bool inLocal, bool invalid, bool conflict) {
    _currId = id;
    if (engine::Text* label = _label.Get()) label->text = id;
    SetObjectActive(_cloudToggle.Get(), inCloud);
    SetObjectActive(_localToggle.Get(), inLocal);
    // Masks mark absence, so each takes the opposite of its flag.
    SetObjectActive(_localMask.Get(), !inLocal);
    SetObjectActive(_conflictMask.Get(), !conflict);
    SetObjectActive(_cloudMask.Get(), !inCloud);
    if (engine::Toggle* toggle = _cloudToggle.Get()) toggle->SetIsOn(false);
    if (engine::Toggle* toggle = _localToggle.Get()) toggle->SetIsOn(false);
}

void MetaDataUI::DeleteButtonPressed() {
    if (!OnDeleteButtonPressed) return;
    OnDeleteButtonPressed(_currId, CountsAsOn(_cloudToggle.Get()), CountsAsOn(_localToggle.Get()));
}

}  // namespace TavikCommon::Cloud::Core
