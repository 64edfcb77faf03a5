/*
 * Asks for a layout rebuild whenever the component is switched on or off, since its hand-set sizes
 * and its ignore flag start or stop counting then.
 */
#include "engine/ui/layout_element.h"

#include "engine/reflect/type_builder.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutElement::RegisterType(TypeBuilder<LayoutElement>& builder) {
    // The registered names are those of the accessors, not of the fields, so a field can be
    // renamed here without changing the name it is registered under.
    builder.Field("ignoreLayout", &LayoutElement::ignore)
        .Field("minWidth", &LayoutElement::minWidthValue)
        .Field("minHeight", &LayoutElement::minHeightValue)
        .Field("preferredWidth", &LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &LayoutElement::preferredHeightValue)
        .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
        .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
        .Field("layoutPriority", &LayoutElement::priority);
}

}  // namespace engine
