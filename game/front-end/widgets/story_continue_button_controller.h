#pragma once
// StoryContinueButtonController: the storyteller's continue button: a press posts its sound, tells the
// storyteller and plays the button's bookmarks in order.

#include "game/front-end/widgets/story_continue_button.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class StorytellerService;

extern template class StoryContinueButton<StorytellerService>;

class StoryContinueButtonController : public StoryContinueButton<StorytellerService> {
  public:
    static void RegisterType(engine::TypeBuilder<StoryContinueButtonController>& builder);
};
