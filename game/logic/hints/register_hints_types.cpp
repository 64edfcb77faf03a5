/*
 * Registers the hint components and the ShowHints state enum by name; the enum goes in just before
 * the component whose _currentState uses it.
 */
#include "game/logic/hints/register_hints_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/hints/show_hints.h"
#include "game/logic/hints/tutorial_hint_controller.h"

void RegisterHintsTypes() {
    using namespace GameLogic;
    RegisterComponent<TutorialHintController>("GameLogic.TutorialHintController");
    RegisterEnum<ShowHints::State>("GameLogic.ShowHints+State");
    RegisterComponent<ShowHints>("GameLogic.ShowHints");
}
