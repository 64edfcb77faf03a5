#pragma once
// Doortem: the totem that turns into a door, on the same object as its totem. Navigation reads whether
// it is a door at the moment.

#include "engine/core/behaviour.h"

class Doortem : public engine::Behaviour {
  public:
    bool inDoorMode = false;
};
