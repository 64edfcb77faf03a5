/*
 * Binds the level select's C++ types to the string names under which the engine's reflection knows
 * them. A single call registers the controller's nested setting records first, then the button's
 * two enums, and last the four components. Each record is described on the spot by a lambda that
 * pairs a field's string with a pointer to the member. The components are passed by type and name
 * alone.
 */
#include "game/front-end/scroll-select/register_scroll_select_types.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/flow/map/scene_list.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/scroll-select/level_select_branch_line_genarerator.h"
#include "game/front-end/scroll-select/level_select_controller_neu.h"
#include "game/front-end/scroll-select/level_select_neu_button_pulse.h"
#include "game/front-end/scroll-select/menu_button_neu.h"
#include "game/logic/bookmark.h"

// The strings are separate from the C++ identifiers, so renaming a member in code leaves its
// registered name as it was until the string is changed too.
void RegisterScrollSelectTypes() {
    using Controller = LevelSelectControllerNeu;
    RegisterRecord<Controller::Audio>("LevelSelectControllerNeu.Audio", [](auto& t) {
        t.Field("AudioButtonSelect", &Controller::Audio::AudioButtonSelect)
            .Field("AudioButtonStart", &Controller::Audio::AudioButtonStart)
            .Field("AudioBedStopEvent", &Controller::Audio::AudioBedStopEvent);
    });
    RegisterRecord<Controller::LevelButtons>("LevelSelectControllerNeu.LevelButtons", [](auto& t) {
        t.Field("levelButtonsContainer", &Controller::LevelButtons::levelButtonsContainer)
            .Field("debugShowLevelNames", &Controller::LevelButtons::debugShowLevelNames);
    });
    RegisterRecord<Controller::FadeSettings>("LevelSelectControllerNeu.FadeSettings", [](auto& t) {
        t.Field("intoLevelSelectTime", &Controller::FadeSettings::intoLevelSelectTime)
            .Field("intoLevelTime", &Controller::FadeSettings::intoLevelTime)
            .Field("intoResumeUITime", &Controller::FadeSettings::intoResumeUITime);
    });
    // Despite its name, moveToLevelSpeed acts as a duration: the controller's tests set it to 0
    // for a scroll that lands at once.
    RegisterRecord<Controller::AutoScrollSettings>(
        "LevelSelectControllerNeu.AutoScrollSettings", [](auto& t) {
            t.Field("scrollRect", &Controller::AutoScrollSettings::scrollRect)
                .Field("contentRectTransform", &Controller::AutoScrollSettings::contentRectTransform)
                .Field("canvasScaler", &Controller::AutoScrollSettings::canvasScaler)
                .Field("moveToLevelSpeed", &Controller::AutoScrollSettings::moveToLevelSpeed)
                .Field("scrollCurve", &Controller::AutoScrollSettings::scrollCurve);
        });
    // This pair is the element type of the Cutscenes list registered next, so the element is
    // described before the record that holds it.
    RegisterRecord<Controller::BookmarkToLevel>("LevelSelectControllerNeu.BookmarkToLevel", [](auto& t) {
        t.Field("bookmark", &Controller::BookmarkToLevel::bookmark)
            .Field("level", &Controller::BookmarkToLevel::level);
    });
    RegisterRecord<Controller::Cutscenes>("LevelSelectControllerNeu.Cutscenes", [](auto& t) {
        t.Field("cutscenes", &Controller::Cutscenes::cutscenes);
    });
    // The header's EnumNames specialisations list the names and numbers of both enums, Locked 0 to
    // Default 3 here, so a new state needs an entry there as well.
    RegisterEnum<MenuButtonNeu::LevelState>("MenuButtonNeu.LevelState");
    RegisterEnum<MenuButtonNeu::ButtonState>("MenuButtonNeu.ButtonState");
    RegisterComponent<MenuButtonNeu>("MenuButtonNeu");
    RegisterComponent<LevelSelectControllerNeu>("LevelSelectControllerNeu");
    RegisterComponent<LevelSelectNeuButtonPulse>("LevelSelectNeuButtonPulse");
    RegisterComponent<LevelSelectBranchLineGenarerator>("LevelSelectBranchLineGenarerator");
}
