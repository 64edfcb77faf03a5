/*
 * Compiles the graph on first use or on Rebuild, and lists the distinct clips its states resolve
 * to.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

namespace engine {

std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClip*> clips;
    const AnimatorController* graphSource = graphController();
    if (graphSource == nullptr) return clips;
    for (const detail::GraphState& s : graphSource->graph().states) {
        AnimationClip* c = ResolveClip(s.clip.Get());
        // Keeps the order of the states; two states sharing a clip give one entry.
        if (c != nullptr && std::find(clips.begin(), clips.end(), c) == clips.end()) clips.push_back(c);
    }
    return clips;
}

void AnimatorController::Rebuild() {
    _graph = detail::CompileGraph(*this);
    _compiled = true;
    ++_graphVersion;
}

const detail::AnimatorGraph& AnimatorController::graph() const {
    // Compiling here also raises the version, so fetch the graph before reading graphVersion().
    if (!_compiled) const_cast<AnimatorController*>(this)->Rebuild();
    return _graph;
}

}  // namespace engine
