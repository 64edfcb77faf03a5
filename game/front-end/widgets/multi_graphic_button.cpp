/*
 * Overrides the state transition without calling the base version, so a state change affects just
 * the listed graphics.
 */
#include "game/front-end/widgets/multi_graphic_button.h"

#include "engine/reflect/type_builder.h"
#include "engine/ui/graphic.h"

void MultiGraphicButton::DoStateTransition(SelectionState state, bool instant) {
    const engine::Color tint = StateColor(state);
    // A duration of 0 applies the colour without a fade; empty list entries are skipped below.
    const float duration = instant ? 0.0f : colors.fadeDuration;
    for (const engine::Ref<engine::Graphic>& ref : _sourceImages)
        if (engine::Graphic* graphic = ref.Get()) graphic->CrossFadeColor(tint, duration, true, true);
}

void MultiGraphicButton::RegisterType(engine::TypeBuilder<MultiGraphicButton>& builder) {
    builder.Field("_sourceImages", &MultiGraphicButton::_sourceImages);
}
