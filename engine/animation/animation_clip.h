#pragma once
// AnimationClip: a data asset with a length, a loop flag and optional curves, each driving one axis of a
// local transform property of the sampled object or of a descendant at a relative path. There is no
// pose evaluation beyond the curves: bones are plain transforms.
//
// Sampling can be recorded for tests: while the sample log is on, every SampleAnimation appends
// (object, clip, time). It is off by default so a long run does not grow it; Engine::Reset turns it
// off and empties it.

#include <string>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/math/animation_curve.h"

namespace engine {

class AnimationClip;
class GameObject;

/// Numbers as data stores them.
enum class ClipProperty {
    LocalPositionX = 0,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

struct ClipCurve {
    /// Child path below the sampled object ("Hinge/Leaf"); empty for the object itself.
    std::string path;
    ClipProperty property = ClipProperty::LocalPositionX;
    AnimationCurve curve;
};

struct ClipSample {
    Ref<GameObject> object;
    Ref<AnimationClip> clip;
    std::string clipName;  ///< kept so a log line still reads once the clip is gone
    float time = 0.0f;
};

class AnimationClip : public ScriptableObject {
  public:
    /// Seconds.
    float length = 1.0f;
    bool loop = false;
    std::vector<ClipCurve> curves;

    /// Writes the curves at `time` (seconds) onto the object's descendants; records the sample while the
    /// log is on. A null or dead object is an error line and does nothing.
    void SampleAnimation(GameObject* object, float time) const;

    static void SetSampleLogEnabled(bool enabled);
    static bool sampleLogEnabled();
    static const std::vector<ClipSample>& SampleLog();
    static void ClearSampleLog();

  private:
    /// Paths already reported missing, so a clip played every frame warns once per path.
    mutable std::vector<std::string> _reportedPaths;
};

}  // namespace engine
