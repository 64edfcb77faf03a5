/*
 * Registers SetFps and its SetFpsTo method by name, with one argument, fps.
 */
#include "game/devtools/timing/register_timing_types.h"

#include "game/devtools/timing/set_fps.h"
#include "game/foundation/services/registration.h"

void RegisterTimingTypes() {
    RegisterComponent<SetFps>("SetFps", [](auto& t) { t.Method("SetFpsTo", &SetFps::SetFpsTo, {"fps"}); });
}
