/*
 * Works out how canvas groups at or above an object affect it, and tells UI behaviours when a
 * group changes. The static queries walk upwards through ForEachGroup on every call, with no
 * cached result: alpha multiplies, while one group that forbids interaction or raycasts settles
 * the answer. Changes travel the other way, from a setter through NotifyChanged down the subtree.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
namespace {

/// Visits the enabled groups from the object upwards until one ignores its parents; stops early when
/// the visitor returns false.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
    // The object's own groups count too. A null object visits none, which leaves the queries at
    // their defaults: alpha 1 and everything allowed.
    for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        bool last = false;
        for (Component* c : t->gameObject()->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c);
            if (group == nullptr || !group->enabled()) continue;
            if (!visit(*group)) return;
            // Only noted here, so other groups on the same object are still visited; the walk
            // stops before the parent.
            last = last || group->ignoreParentGroups();
        }
        if (last) return;
    }
}

void NotifySubtree(Transform* t) {
    GameObject* object = t->gameObject();
    // Everything below an inactive object is inactive in the hierarchy as well, so the whole
    // branch can be skipped.
    if (!object->activeInHierarchy()) return;
    const std::vector<Component*>& components = object->components();
    // Walks by index and reads the size afresh each time, because OnCanvasGroupChanged may add or
    // remove components, which would invalidate iterators. The children below are walked the same
    // way.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* ui = dynamic_cast<UIBehaviour*>(components[i]); ui != nullptr && ui->IsActive())
            ui->OnCanvasGroupChanged();
    const std::vector<Transform*>& children = t->children();
    for (std::size_t i = 0; i < children.size(); ++i) NotifySubtree(children[i]);
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 counts as no change
    // and notifies nobody.
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _alpha) return;
    _alpha = value;
    NotifyChanged();
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == _blocksRaycasts) return;
    _blocksRaycasts = value;
    NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == _ignoreParentGroups) return;
    _ignoreParentGroups = value;
    NotifyChanged();
}

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1.0f;
    // An alpha of 0.5 inside a parent group of 0.5 gives 0.25; if the inner group ignores its
    // parents the result stays 0.5.
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Plain assignment is enough: a false value ends the walk at once, so no group further up
        // can overwrite it. AllowsRaycasts relies on the same rule.
        allowed = g.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.blocksRaycasts();
        return allowed;
    });
    return allowed;
}

void CanvasGroup::NotifyChanged() {
    // The walk begins at the group's own object, so behaviours beside the group hear of the change
    // too. On an inactive object nobody is told, but queries read the new value whenever they are
    // next made.
    if (gameObject() != nullptr && gameObject()->activeInHierarchy()) NotifySubtree(transform());
}

void CanvasGroup::RegisterType(TypeBuilder<CanvasGroup>& builder) {
    // Calling one of the registered setters by name goes through the same equality test and
    // notification as a call from code.
    builder.Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha, {"value"})
        .Method("SetInteractable", &CanvasGroup::SetInteractable, {"value"})
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts, {"value"});
}

}  // namespace engine
