/*
 * Replaces the text id of the GameText on the same object when the component wakes.
 */
#include "game/editions/arcade/alternate_game_text_setter.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/text/game_text.h"
#include "tavik-common/core/Console/d.h"

void AlternateGameTextSetter::Awake() {
    if (plenvoTextId.empty()) return;
    GameText* label = gameObject()->GetComponent<GameText>();
    if (label == nullptr) {
        D::Error("Localisation", "AlternateGameTextSetter: no GameText beside it for", plenvoTextId, this);
        return;
    }
    // Copied once, here: a later change to plenvoTextId does not reach the label.
    label->textId = plenvoTextId;
}

void AlternateGameTextSetter::RegisterType(engine::TypeBuilder<AlternateGameTextSetter>& builder) {
    // Registered although Awake ignores it, so that data carrying the field still has somewhere to
    // put it.
    builder.Field("qnPlusTextId", &AlternateGameTextSetter::qnPlusTextId)
        .Field("plenvoTextId", &AlternateGameTextSetter::plenvoTextId);
}
