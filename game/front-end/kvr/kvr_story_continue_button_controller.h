#pragma once
// KVRStoryContinueButtonController: the special chapter's continue button: a press posts its sound,
// tells the story service and plays the button's bookmarks in order. The bookmarks play on every press,
// the page sound only for a page that waits.

#include "game/front-end/widgets/story_continue_button.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class KVRStoryService;

extern template class StoryContinueButton<KVRStoryService>;

class KVRStoryContinueButtonController : public StoryContinueButton<KVRStoryService> {
  public:
    static void RegisterType(engine::TypeBuilder<KVRStoryContinueButtonController>& builder);
};
