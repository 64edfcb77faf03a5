#pragma once
// ContentSizeFitter: sizes its own rectangle to what its content asks for (a layout group's totals, a
// text's preferred size), axis by axis, keeping the anchors.

#include "engine/ui/i_layout_element.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

class ContentSizeFitter final : public UIBehaviour, public ILayoutSelfController {
  public:
    /// Numbers as data stores them.
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    static void RegisterType(TypeBuilder<ContentSizeFitter>& builder);

  private:
    void Fit(int axis);
};

}  // namespace engine
