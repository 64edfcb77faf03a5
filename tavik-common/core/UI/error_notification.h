#pragma once
// TavikCommon::ErrorNotification: the template the developer panel places on the debug console's
// canvas. Error notices are shown by the console itself, so every operation here does nothing.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon {

class ErrorNotification : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> errorGameObject;

    void Awake() override {}
    void OnDisable() override {}
    void HandleLog(const std::string& logString, const std::string& stackTrace, D::LogType type) {}
    void EnableVisual(const std::string& logString) {}
    void DisableVisual() {}
};

}  // namespace TavikCommon
