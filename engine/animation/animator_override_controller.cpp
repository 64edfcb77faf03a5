/*
 * Replaces clips of a base controller by name and leaves the base's graph as it is. RefreshEntries
 * builds the entry list from the base's clips, and lookups and changes go through Find, a linear
 * scan of that list. An entry must therefore exist before a replacement can be set. ResolveClip
 * applies the list, giving the replacement or else the original clip.
 */
#include "engine/animation/animator_override_controller.h"

#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"

namespace engine {

void AnimatorOverrideController::RegisterType(TypeBuilder<AnimatorOverrideController>& type) {
    type.Field("baseController", &AnimatorOverrideController::_baseController)
        .Field("overrides", &AnimatorOverrideController::_overrides);
}

AnimatorController* AnimatorOverrideController::graphController() const {
    return _baseController.Get();
}
AnimatorController* AnimatorOverrideController::baseController() const {
    return _baseController.Get();
}

// A null controller is accepted: the list becomes empty and each former entry gets a warning line.
void AnimatorOverrideController::SetBaseController(AnimatorController* controller) {
    _baseController = controller;
    RefreshEntries();
}

void AnimatorOverrideController::RefreshEntries() {
    // The old list is set aside because Find, used below, must see only the new entries.
    std::vector<AnimationClipOverride> previous = std::move(_overrides);
    _overrides.clear();
    const AnimatorController* base = _baseController.Get();
    if (base != nullptr) {
        for (AnimationClip* c : base->animationClips()) {
            if (Find(c->name) != nullptr) continue;  // two clips of one name share the entry
            AnimationClipOverride entry{c->name, nullptr};
            // There is no early exit, so if the old list names a clip twice, the later replacement
            // wins.
            for (const AnimationClipOverride& p : previous)
                if (p.original == c->name) entry.clip = p.clip;
            _overrides.push_back(std::move(entry));
        }
    }
    for (const AnimationClipOverride& p : previous)
        if (Find(p.original) == nullptr)
            Log::Warning("AnimatorOverrideController '" + name + "': its base plays no clip named '" +
                             p.original + "'; that override is dropped",
                         this);
}

const AnimationClipOverride* AnimatorOverrideController::Find(std::string_view originalName) const {
    for (const AnimationClipOverride& e : _overrides)
        if (e.original == originalName) return &e;
    return nullptr;
}

bool AnimatorOverrideController::HasEntry(std::string_view originalName) const {
    return Find(originalName) != nullptr;
}

AnimationClip* AnimatorOverrideController::GetOverride(std::string_view originalName) const {
    const AnimationClipOverride* e = Find(originalName);
    return e != nullptr ? e->clip.Get() : nullptr;
}

bool AnimatorOverrideController::SetOverride(std::string_view originalName, AnimationClip* clip) {
    // The cast only lets this non-const method share the const Find.
    auto* e = const_cast<AnimationClipOverride*>(Find(originalName));
    if (e == nullptr) {
        Log::Warning("AnimatorOverrideController '" + name + "': no entry for the clip '" +
                         std::string(originalName) + "'; nothing replaced",
                     this);
        return false;
    }
    e->clip = clip;
    return true;
}

// A null original stays null, so a state without a clip cannot gain one here.
AnimationClip* AnimatorOverrideController::ResolveClip(AnimationClip* original) const {
    if (original == nullptr) return nullptr;
    const AnimationClipOverride* e = Find(original->name);
    AnimationClip* replacement = e != nullptr ? e->clip.Get() : nullptr;
    return replacement != nullptr ? replacement : original;
}

}  // namespace engine
