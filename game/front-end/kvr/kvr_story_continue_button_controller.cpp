/*
 * Instantiates the shared continue button for the story service here, matching the header's extern
 * declaration, and registers it through the template's helper.
 */
#include "game/front-end/kvr/kvr_story_continue_button_controller.h"

#include "engine/reflect/type_builder.h"
#include "game/front-end/kvr/kvr_story_service.h"
#include "game/front-end/widgets/detail/story_continue_button.inl"

template class StoryContinueButton<KVRStoryService>;

void KVRStoryContinueButtonController::RegisterType(
    engine::TypeBuilder<KVRStoryContinueButtonController>& builder) {
    RegisterButton<KVRStoryContinueButtonController>(builder);
}
