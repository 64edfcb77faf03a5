#pragma once
// DemoEndController: the continue button of a demo's end screen plays the screen's bookmark.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class DemoEndController : public engine::Behaviour {
  public:
    engine::Ref<GameLogic::Bookmark> bookmark;

    void OnContinueButton();

    static void RegisterType(engine::TypeBuilder<DemoEndController>& builder);
};
