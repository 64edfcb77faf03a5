#pragma once
// DynamicRegister: a component base that is registered with the scene's ComponentRegisterService
// under DynamicRegister while it is enabled.

#include "engine/core/behaviour.h"

class DynamicRegister : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;
};
