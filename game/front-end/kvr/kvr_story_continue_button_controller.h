#pragma once
// KVRStoryContinueButtonController: the special chapter's continue button: a press posts its sound,
// tells the story service and plays the button's bookmarks in order.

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

class KVRStoryService;

class KVRStoryContinueButtonController : public engine::Behaviour {
  public:
    std::vector<engine::Ref<GameLogic::Bookmark>> onContinueButtonBookmark;

    void Start() override;
    /// Bound to the button with the sound to post on this object; an empty name posts nothing. The
    /// bookmarks play on every press, the page sound only for a page that waits.
    void OnContinueButton(std::string audioEvent);

    static void RegisterType(engine::TypeBuilder<KVRStoryContinueButtonController>& builder);

  private:
    engine::Ref<KVRStoryService> _storyService;
};
