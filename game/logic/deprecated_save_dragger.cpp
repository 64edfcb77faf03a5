/*
 * Carries a slider's displacement from OnSave to OnLoad in a registered field. Awake finds the
 * driver on the same object and must run before either of them, since both stop with an error
 * while that reference is empty.
 */
#include "game/logic/deprecated_save_dragger.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void DEPRECATED_SaveDragger::Awake() {
    _draggerDriver = GetComponent<DEPRECATED_DraggerDriver>();
}

DEPRECATED_DraggerDriver* DEPRECATED_SaveDragger::draggerDriver() const {
    return _draggerDriver.Get();
}

void DEPRECATED_SaveDragger::OnSave() {
    if (!_draggerDriver) {
        D::Error("Save", "DEPRECATED_SaveDragger on", gameObject()->name,
                 "has no DEPRECATED_DraggerDriver to save", this);
        return;
    }
    _savedDisplacement = _draggerDriver->currentDisplacement();
}

void DEPRECATED_SaveDragger::OnLoad() {
    if (!_draggerDriver) {
        D::Error("Save", "DEPRECATED_SaveDragger on", gameObject()->name,
                 "has no DEPRECATED_DraggerDriver to load into", this);
        return;
    }
    // If nothing was saved or filled in before, the value is the default 0 and the slider is
    // forced there.
    _draggerDriver->ForceDisplacement(_savedDisplacement);
}

void DEPRECATED_SaveDragger::RegisterType(engine::TypeBuilder<DEPRECATED_SaveDragger>& builder) {
    // The driver reference is not registered, as Awake looks it up again.
    builder.Field("_savedDisplacement", &DEPRECATED_SaveDragger::_savedDisplacement);
}

}  // namespace GameLogic
