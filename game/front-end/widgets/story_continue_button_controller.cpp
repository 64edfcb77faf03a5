/*
 * Instantiates the shared button code for StorytellerService, matching the header's extern
 * declaration, and registers the controller's bindings through the base class's RegisterButton.
 */
#include "game/front-end/widgets/story_continue_button_controller.h"

#include "engine/reflect/type_builder.h"
#include "game/flow/level/storyteller_service.h"
#include "game/front-end/widgets/detail/story_continue_button.inl"

template class StoryContinueButton<StorytellerService>;

void StoryContinueButtonController::RegisterType(
    engine::TypeBuilder<StoryContinueButtonController>& builder) {
    RegisterButton<StoryContinueButtonController>(builder);
}
