#pragma once
// LayoutElement: sizes set by hand for a layout group to use in place of (or over) what the object's
// graphics ask for; -1 leaves a size to them. ignoreLayout takes the object out of its group.

#include "engine/ui/i_layout_element.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

class LayoutElement final : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
  public:
    bool ignore = false;
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    int priority = 1;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
    bool ignoreLayout() const override { return ignore; }

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<LayoutElement>& builder);
};

}  // namespace engine
