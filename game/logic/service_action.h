#pragma once
// ServiceAction: a deprecated method-call node that re-aims its call, at the start step, at the first
// component of the authored component's class found in the loaded scenes, whichever instance it was
// authored with. An instance made later is not picked up.

#include <string>

#include "game/logic/action.h"

namespace engine {
class TypeInfo;
}  // namespace engine

namespace GameLogic {

class ServiceAction : public Action {
  public:
    /// The class whose scene instance receives the call; taken from objComponent; not stored.
    const engine::TypeInfo* _serviceType = nullptr;

    /// The Action set-up, then the re-aim; the bound call is made again for the component found, so
    /// calls never go to the authored instance. None found: no target, and the run ends in Error.
    void OnInit() override;
    /// The full class name of objComponent, else "ServiceAction".
    std::string info() const override;
    std::string icon() const override { return "\xEF\x80\x8D"; }  // U+F00D
};

}  // namespace GameLogic
