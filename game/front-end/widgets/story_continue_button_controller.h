#pragma once
// StoryContinueButtonController: the storyteller's continue button: a press posts its sound, tells the
// storyteller and plays the button's bookmarks in order.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class StorytellerService;

class StoryContinueButtonController : public engine::Behaviour {
  public:
    std::vector<engine::Ref<GameLogic::Bookmark>> onContinueButtonBookmark;

    void Start() override;
    /// Bound to the button with the sound to post on this object; an empty name posts nothing.
    void OnContinueButton(std::string audioEvent);

    static void RegisterType(engine::TypeBuilder<StoryContinueButtonController>& builder);

  private:
    engine::Ref<StorytellerService> _storytellerService;
};
