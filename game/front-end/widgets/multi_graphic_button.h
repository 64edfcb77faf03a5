#pragma once
// MultiGraphicButton: a button whose state colours tint several graphics at once. Each source graphic
// cross-fades to the state's colour of the colour block, alpha included, in unscaled time; the
// colour multiplier is not applied and the button's own target graphic is not tinted separately.

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace engine {
class Graphic;
template <class T>
class TypeBuilder;
}  // namespace engine

class MultiGraphicButton : public engine::Button {
  public:
    /// The graphics the state colours tint; set in the scene.
    std::vector<engine::Ref<engine::Graphic>>& sourceImages() { return _sourceImages; }

    static void RegisterType(engine::TypeBuilder<MultiGraphicButton>& builder);

  protected:
    void DoStateTransition(SelectionState state, bool instant) override;

  private:
    std::vector<engine::Ref<engine::Graphic>> _sourceImages;
};
