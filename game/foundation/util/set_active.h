#pragma once
// SetActive: shows or hides one scene object; the logic graphs call Set by name.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

class SetActive : public engine::Behaviour {
  public:
    /// The object shown or hidden; set in the scene.
    engine::Ref<engine::GameObject> target;

    /// A missing or destroyed target logs an error and changes nothing.
    void Set(bool active);
};
