#pragma once
// StoryContinueButton<Service>: a story's continue button over the story service that takes its presses
// (the storyteller, the special chapter's story service): a press posts its sound, tells the service and
// plays the button's bookmarks in order. Each button type derives from one closure and registers under
// its own name; its .cpp includes detail/story_continue_button.inl and instantiates that closure.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

template <class Service>
class StoryContinueButton : public engine::Behaviour {
  public:
    std::vector<engine::Ref<GameLogic::Bookmark>> onContinueButtonBookmark;

    void Start() override;
    /// Bound to the button with the sound to post on this object; an empty name posts nothing. The
    /// bookmarks play on every press, whatever the service makes of it.
    void OnContinueButton(std::string audioEvent);

  protected:
    /// The field and the method that scenes bind, registered on the derived type Self.
    template <class Self, class Builder>
    static void RegisterButton(Builder& builder) {
        builder.Field("onContinueButtonBookmark", &Self::onContinueButtonBookmark)
            .Method("OnContinueButton", &Self::OnContinueButton, {"audioEvent"});
    }

  private:
    engine::Ref<Service> _service;
};
