#pragma once
// NSidedEndingColorSet: one authored colour set of the colour ending: the camera's clear colour and
// the frame material's three colours.

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class NSidedEndingColorSet : public engine::Behaviour {
  public:
    engine::Color clearColor;
    engine::Color frameColorX;
    engine::Color frameColorY;
    engine::Color frameColorZ;
    /// An authoring control; no effect while playing.
    bool previewButton = false;

    /// Shows this set through the scene's controller (an authoring aid); nothing without one.
    void Preview();

    static void RegisterType(engine::TypeBuilder<NSidedEndingColorSet>& builder);
};

}  // namespace GameLogic
