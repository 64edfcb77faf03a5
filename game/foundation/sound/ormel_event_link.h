#pragma once
// OrmelEventLink: one music or ambience event tied to a scene of a level. The links of a level are
// replayed in order when the level resumes part-way through, so the music matches the scene the
// player returns to.

#include <string>

#include "engine/assets/scriptable_object.h"

class OrmelEventLink : public engine::ScriptableObject {
  public:
    /// Scene path, compared exactly.
    std::string scene;
    std::string eventName;
    // Read only by the logic node that posts one link in its fast-forward form: it posts
    // fastForwardEventName when not empty, else eventName, and only when sendInFastForward is set.
    bool sendInFastForward = false;
    std::string fastForwardEventName;
};
