/*
 * Collects the roots of stale layouts in one shared queue and later lays each of them out in four
 * passes. Marking a rectangle climbs through the live groups above it to a root and stores that
 * root once. The flush takes the whole queue, sorts it by depth and runs the immediate rebuild on
 * the entries that still exist. A rebuild alternates between asking elements for their sizes,
 * children first, and letting controllers apply them, parents first, for widths and then for
 * heights. A shared counter is above zero while this runs, and marks made in that time are
 * dropped.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The queue holds Refs, not raw pointers, because a root may be gone by the time it is flushed.
// `rebuilding` is a depth, not a flag, so a rebuild forced from inside another does not reopen the
// queue when it ends.
struct State {
    std::vector<Ref<RectTransform>> pending;
    std::vector<Ref<RectTransform>> scratch;
    int rebuilding = 0;
};

State& S() {
    static State state;
    static bool hooked = false;
    // Set before the hook is added, so the S() calls inside the hook just return the state and
    // never register again.
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] {
            S().pending.clear();
            S().rebuilding = 0;
        });
    }
    return state;
}

// A component that is not a Behaviour has no enabled state to ask for, so it counts as live.
bool Live(const Component* c) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    return b == nullptr || b->isActiveAndEnabled();
}

template <class I>
bool HasLive(const RectTransform* rect) {
    // The null case also ends the climb in MarkLayoutForRebuild, where the topmost rectangle has
    // no parent.
    if (rect == nullptr || rect->gameObject() == nullptr) return false;
    for (Component* c : rect->gameObject()->components())
        if (dynamic_cast<I*>(c) != nullptr && Live(c)) return true;
    return false;
}

/// Bottom-up: a group's children report before the group does.
template <class Step>
void Calculate(RectTransform* rect, Step step) {
    GameObject* object = rect->gameObject();
    if (!object->activeInHierarchy()) return;
    // Without a live group here, the children's sizes feed nothing on this object, so the walk
    // goes no deeper.
    if (HasLive<ILayoutGroup>(rect)) {
        const std::vector<Transform*>& children = rect->transform()->children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (RectTransform* child = RectTransform::Of(children[i])) Calculate(child, step);
    }
    const std::vector<Component*>& components = object->components();
    // The size is read again on each turn, so a step that adds a component leaves no stale
    // iterator behind.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* element = dynamic_cast<ILayoutElement*>(components[i]);
            element != nullptr && Live(components[i]))
            step(*element);
}

/// Top-down: self controllers, then the object's other controllers, then the children.
template <class Step>
void Control(RectTransform* rect, Step step) {
    GameObject* object = rect->gameObject();
    if (!object->activeInHierarchy()) return;
    // An object with no live controller ends the descent, even if there are controllers further
    // down.
    if (!HasLive<ILayoutController>(rect)) return;
    const std::vector<Component*>& components = object->components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* self = dynamic_cast<ILayoutSelfController*>(components[i]);
            self != nullptr && Live(components[i]))
            step(*self);
    // Self controllers had their turn above. Running the others second lets them work with the
    // size those have just set.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* controller = dynamic_cast<ILayoutController*>(components[i]);
        if (controller == nullptr || dynamic_cast<ILayoutSelfController*>(components[i]) != nullptr) continue;
        if (Live(components[i])) step(*controller);
    }
    const std::vector<Transform*>& children = rect->transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (RectTransform* child = RectTransform::Of(children[i])) Control(child, step);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    auto& s = S();
    if (rect == nullptr || s.rebuilding > 0) return;
    RectTransform* root = rect;
    // With groups on A and B in A > B > C, marking C queues A. If B had no live group the climb
    // would stop at once and leave C as its own root, whatever A holds.
    for (RectTransform* parent = rect->parentRect(); HasLive<ILayoutGroup>(parent);
         parent = parent->parentRect())
        root = parent;
    if (root == rect && !HasLive<ILayoutController>(rect)) return;
    // Several marks under one root in a frame cost a single rebuild.
    for (const Ref<RectTransform>& queued : s.pending)
        if (queued.Get() == root) return;
    s.pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect == nullptr || rect->gameObject() == nullptr) return;
    auto& s = S();
    ++s.rebuilding;
    // The order of the four passes matters: widths are applied before heights are asked for, so an
    // element whose height depends on its width, such as wrapped text, measures with the final
    // one.
    Calculate(rect, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(rect, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(rect, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(rect, [](ILayoutController& c) { c.SetLayoutVertical(); });
    --s.rebuilding;
}

void LayoutRebuilder::RebuildPending() {
    auto& s = S();
    if (s.pending.empty()) return;
    // The loop below walks `scratch`, so nothing that touches `pending` can disturb it. Swapping
    // also keeps both buffers' capacity for later frames.
    s.scratch.swap(s.pending);
    s.pending.clear();
    // Outer roots first, so an inner root sees its final size.
    std::stable_sort(s.scratch.begin(), s.scratch.end(),
                     [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
                         // Counts the transforms from the root to the top: 1 for a top-level
                         // object, 2 for its child. A Ref that no longer resolves gives 0, sorts
                         // first and is skipped below.
                         const auto depth = [](const Ref<RectTransform>& r) {
                             int d = 0;
                             if (const RectTransform* rect = r.Get())
                                 for (const Transform* t = rect->transform(); t != nullptr; t = t->parent())
                                     ++d;
                             return d;
                         };
                         return depth(a) < depth(b);
                     });
    for (const Ref<RectTransform>& root : s.scratch)
        if (RectTransform* rect = root.Get()) ForceRebuildLayoutImmediate(rect);
    s.scratch.clear();
}

bool LayoutRebuilder::isRebuilding() {
    return S().rebuilding > 0;
}

int LayoutRebuilder::pendingCount() {
    return static_cast<int>(S().pending.size());
}

}  // namespace engine
