/*
 * Poses an object by evaluating each curve at the given time and writing the result to one axis of
 * a transform found by path. The time is used as given, so looping and clamping are up to the
 * caller. One sample log is shared by all clips.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

struct SampleLogState {
    bool enabled = false;
    std::vector<ClipSample> samples;
};

SampleLogState& Samples() {
    // The initialiser runs once, on first use, so the reset hook is added once. The hook calls
    // Samples() itself and must therefore run after this initialiser has finished.
    static SampleLogState state = [] {
        Engine::AddResetHook([] {
            Samples().enabled = false;
            Samples().samples.clear();
        });
        return SampleLogState{};
    }();
    return state;
}

void Apply(Transform& target, ClipProperty property, float value) {
    // Relies on the enum's order, three axes per property: LocalEulerY is 4, so 4 % 3 picks axis 1
    // and 4 / 3 picks the Euler case.
    const int axis = static_cast<int>(property) % 3;
    switch (static_cast<int>(property) / 3) {
        case 0: {
            Vector3 p = target.localPosition();
            p[axis] = value;
            target.SetLocalPosition(p);
            break;
        }
        case 1: {
            Vector3 e = target.localEulerAngles();
            e[axis] = value;
            target.SetLocalEulerAngles(e);
            break;
        }
        default: {
            Vector3 s = target.localScale();
            s[axis] = value;
            target.SetLocalScale(s);
            break;
        }
    }
}

}  // namespace

void AnimationClip::SampleAnimation(GameObject* object, float time) const {
    if (!engine::IsAlive(object)) {
        Log::Error("AnimationClip '" + name + "': SampleAnimation on a missing object; nothing sampled",
                   this);
        return;
    }
    for (const ClipCurve& c : curves) {
        Transform* target = c.path.empty() ? object->transform() : object->transform()->Find(c.path);
        if (target == nullptr) {
            // The list belongs to the clip, not the object, so a path missing on a second object
            // gives no further warning.
            if (std::find(_reportedPaths.begin(), _reportedPaths.end(), c.path) == _reportedPaths.end()) {
                _reportedPaths.push_back(c.path);
                Log::Warning("AnimationClip '" + name + "': no child '" + c.path + "' below '" +
                                 object->name + "'; that curve is skipped",
                             this);
            }
            continue;
        }
        Apply(*target, c.property, c.curve.Evaluate(time));
    }
    auto& log = Samples();
    // A sample is logged even when the clip has no curves or some were skipped.
    if (log.enabled)
        log.samples.push_back(
            {Ref<GameObject>(object), Ref<AnimationClip>(const_cast<AnimationClip*>(this)), name, time});
}

void AnimationClip::SetSampleLogEnabled(bool enabled) {
    Samples().enabled = enabled;
}
bool AnimationClip::sampleLogEnabled() {
    return Samples().enabled;
}
const std::vector<ClipSample>& AnimationClip::SampleLog() {
    return Samples().samples;
}
void AnimationClip::ClearSampleLog() {
    Samples().samples.clear();
}

}  // namespace engine
