#include "game/editions/plenvo_profile_handler.h"

#include "engine/core/engine.h"

namespace {

bool& Authenticated() {
    static bool authenticated = [] {
        engine::Engine::AddResetHook([] { Authenticated() = false; });
        return false;
    }();
    return authenticated;
}

}  // namespace

bool PlenvoProfileHandler::IsAuthenticated() {
    return Authenticated();
}

void PlenvoProfileHandler::SetAuthenticated(bool authenticated) {
    Authenticated() = authenticated;
}
