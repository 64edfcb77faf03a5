/*
 * Invokes a waiting response's action, which a default-constructed dispatcher leaves empty.
 */
#include "plenvo-sdk/common/response_dispatcher.h"

namespace Plenvo::Games {

void ResponseDispatcher::DispatchResponse() {
    if (_action) _action();
}

}  // namespace Plenvo::Games
