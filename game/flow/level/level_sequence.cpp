/*
 * Holds what the level cards share: the references to the menu and the fade image, the input lock,
 * a clock for the current state and the list of parts that were not found. A derived card calls
 * Start first, adds its own missing parts and then calls ReportMissing once. Its Update calls the
 * base Update before it reads the elapsed time or Fraction. The helpers accept null, so a card can
 * run with parts absent.
 */
#include "game/flow/level/level_sequence.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "game/foundation/input/input_service.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/host/ui_service.h"
#include "tavik-common/core/Console/d.h"

void LevelSequence::Start() {
    _missing.clear();
    RestartStateClock();
    UIService* ui = UIService::Instance();
    if (ui == nullptr) Missing("the UI host");
    _fadeImage = ui != nullptr ? ui->fadeImage : engine::Ref<engine::Image>();
    if (ui != nullptr && !_fadeImage) Missing("the fade image");
    SetActive(_fadeImage.Get(), true);
    PauseMenuController* menu = PauseMenuController::Instance();
    if (menu == nullptr) {
        Missing("the pause menu");
        // Emptied so that references from an earlier Start are not used when the menu is gone.
        _menuButtonImage = {};
        _menuButton = {};
        _pauseMenu = {};
    } else {
        _menuButtonImage = menu->menuButtonImage;
        _menuButton = menu->menuButton;
        _pauseMenu = menu->pausePanel;
        if (!_menuButtonImage) Missing("the menu-button image");
        if (!_menuButton) Missing("the menu button");
        if (!_pauseMenu) Missing("the pause panel");
    }
    // Locks both world and UI input; a card whose button has to work turns UI input back on after
    // this call.
    if (InputService::IsValid()) InputService::Instance()->Disable();
    if (ui != nullptr) ui->DisableInput();
}

void LevelSequence::Update() {
    // Derived from the start time instead of summed per frame, so calling it twice in a frame does
    // no harm.
    _elapsedStateTime = engine::Time::time() - _sequenceStateStartTime;
}

void LevelSequence::RestartStateClock() {
    _sequenceStateStartTime = engine::Time::time();
    _elapsedStateTime = 0.0f;
}

float LevelSequence::Fraction(float duration) const {
    // Catches zero, negative and NaN durations before the division and treats such a fade as
    // finished.
    if (!(duration > 0.0f)) return 1.0f;
    // At 0.25 s of 0.5 s this is 0.5; past the end it stays at 1.
    return std::clamp(_elapsedStateTime / duration, 0.0f, 1.0f);
}

void LevelSequence::Missing(const char* part) {
    if (!_missing.empty()) _missing += ", ";
    _missing += part;
}

void LevelSequence::ReportMissing(const char* card) {
    if (_missing.empty()) return;
    D::Error("GameFlow", std::string(card) + " runs without " + _missing +
                             "; those parts are skipped and the card keeps its timing.");
    // Emptied after the report, so the same parts are not named twice.
    _missing.clear();
}

void LevelSequence::SetActive(const engine::CanvasGroup* group, bool active) {
    if (group != nullptr) group->gameObject()->SetActive(active);
}

void LevelSequence::SetActive(const engine::Image* image, bool active) {
    if (image != nullptr) image->gameObject()->SetActive(active);
}

void LevelSequence::SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group != nullptr) group->SetAlpha(alpha);
}

// Works on the renderer's alpha and leaves the image's own colour as it is.
void LevelSequence::SetRendererAlpha(const engine::Image* image, float alpha) {
    if (image == nullptr) return;
    if (engine::CanvasRenderer* renderer = image->canvasRenderer()) renderer->SetAlpha(alpha);
}
