#pragma once
// AudioClip: a sound asset as the engine's own audio sources see it: a name and a length. No samples
// are held; a source plays a clip for its length of unscaled time.

#include "engine/assets/scriptable_object.h"

namespace engine {

class AudioClip : public ScriptableObject {
  public:
    /// Seconds.
    float length = 0.0f;
};

}  // namespace engine
