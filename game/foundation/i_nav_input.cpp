/*
 * Keeps the current input in one function-local slot, built on first use, that Current and
 * SetCurrent share.
 */
#include "game/foundation/i_nav_input.h"

#include "game/foundation/interface_ref.h"

namespace {

InterfaceRef<INavInput>& CurrentSlot() {
    static InterfaceRef<INavInput> current;
    return current;
}

}  // namespace

INavInput* INavInput::Current() { return CurrentSlot().Get(); }

void INavInput::SetCurrent(INavInput* input) { CurrentSlot() = InterfaceRef<INavInput>(input); }
