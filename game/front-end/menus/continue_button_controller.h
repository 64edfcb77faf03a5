#pragma once
// ContinueButtonController: the continue button of the level's title and end cards. A press posts its
// sound, tells the game flow (the only press the cards wait for) and plays the button's bookmarks in
// order.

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

class GameFlowService;

class ContinueButtonController : public engine::Behaviour {
  public:
    /// Taken at start: the scene's flow service.
    engine::Ref<GameFlowService> gameFlowService;
    std::vector<engine::Ref<GameLogic::Bookmark>> onContinueButtonBookmark;

    void Start() override;
    /// Bound to the button with the sound to post on this object; an empty name posts nothing.
    void OnContinueButton(std::string audioEvent);

    static void RegisterType(engine::TypeBuilder<ContinueButtonController>& builder);
};
