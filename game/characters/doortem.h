#pragma once
// Doortem: the totem that turns into a door, on the same object as its totem. Navigation reads whether
// it is a door at the moment; the totem asks it to follow a teleport and whether its door face is taken.

#include "engine/core/behaviour.h"

class NavFace;

class Doortem : public engine::Behaviour {
  public:
    bool inDoorMode = false;

    /// Re-places the door face after the totem was teleported. The door face arrives with the door
    /// mode; until then there is none to place.
    void UpdateDoorFace() {}
    /// The face characters walk through while the totem is a door; none until the door mode exists.
    NavFace* doorFace() const { return nullptr; }
};
