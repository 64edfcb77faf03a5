/*
 * Answers size queries by scanning the components of one object and merging what its live layout
 * elements report. The minimum, preferred and flexible queries share one scan and differ only in
 * the property they read and in the preferred size being raised to the minimum. Nothing is cached,
 * so each call reflects the components as they are now.
 */
#include "engine/ui/layout_utility.h"

#include <limits>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Elements reporting 50 at priority 0, -1 at priority 1 and 80 at priority 0 give 80: the negative
// value is dropped before it can raise `best`, so priority 0 still decides.
template <class Property>
float LayoutProperty(const RectTransform* rect, Property property, float fallback) {
    if (rect == nullptr || rect->gameObject() == nullptr) return fallback;
    float value = fallback;
    int best = std::numeric_limits<int>::min();
    for (Component* c : rect->gameObject()->components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(c);
        if (element == nullptr) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c); b != nullptr && !b->isActiveAndEnabled())
            continue;
        const int priority = element->layoutPriority();
        // Tested before the property is read, so elements that are already outranked are not asked
        // for a size.
        if (priority < best) continue;
        const float v = property(*element);
        if (v < 0.0f) continue;
        // A higher priority replaces the value even when its own is smaller; only equal priorities
        // compare sizes.
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

// A minimum of 40 with a preferred size of 30 gives 40, and an object that states only a minimum
// prefers exactly that.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float min = GetMinSize(rect, axis);
    const float preferred =
        axis == 0 ? LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                  : LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// A missing rectangle or object counts as ignored, so a caller can skip it without a null check of
// its own. Otherwise one live ignorer saying yes is enough, and disabled ones have no say.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (rect == nullptr || rect->gameObject() == nullptr) return true;
    for (Component* c : rect->gameObject()->components()) {
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c);
        if (ignorer == nullptr) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c); b != nullptr && !b->isActiveAndEnabled())
            continue;
        if (ignorer->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
