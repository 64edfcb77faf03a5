/*
 * Keeps two process-wide flags behind accessor functions; the first use of each also adds an
 * engine reset hook that puts it back to false.
 */
#include "game/editions/plenvo_profile_handler.h"

#include "engine/core/engine.h"

namespace {

bool& Authenticated() {
    static bool authenticated = [] {
        // A local static is initialised once, so repeated calls add no further hooks.
        engine::Engine::AddResetHook([] { Authenticated() = false; });
        return false;
    }();
    return authenticated;
}

bool& Present() {
    static bool present = [] {
        engine::Engine::AddResetHook([] { Present() = false; });
        return false;
    }();
    return present;
}

}  // namespace

bool PlenvoProfileHandler::IsAuthenticated() {
    return Authenticated();
}

void PlenvoProfileHandler::SetAuthenticated(bool authenticated) {
    Authenticated() = authenticated;
}

bool PlenvoProfileHandler::Exists() {
    return Present();
}

void PlenvoProfileHandler::SetExists(bool exists) {
    Present() = exists;
}
