#pragma once
// ConsoleComponent: the base of the console's scene components. Its start and destroy steps are the
// hooks a derived component (a tab of a package that extends the console) runs before or after its own.

#include "engine/core/behaviour.h"

namespace platform::debug_console {

class ConsoleComponent : public engine::Behaviour {
  public:
    void Start() override { _started = true; }
    void OnDestroy() override {}

    bool started() const { return _started; }

  private:
    bool _started = false;
};

}  // namespace platform::debug_console
