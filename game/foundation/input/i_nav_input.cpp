#include "game/foundation/input/i_nav_input.h"

#include "engine/core/engine.h"
#include "game/foundation/services/interface_ref.h"

namespace {

InterfaceRef<INavInput>& CurrentSlot() {
    static InterfaceRef<INavInput> current;
    return current;
}

}  // namespace

INavInput* INavInput::Current() {
    return CurrentSlot().Get();
}

void INavInput::SetCurrent(INavInput* input) {
    // A plain implementer would outlive a reset world; the hook forgets it with everything else.
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] { CurrentSlot() = {}; });
        return true;
    }();
    (void)hooked;
    CurrentSlot() = InterfaceRef<INavInput>(input);
}
