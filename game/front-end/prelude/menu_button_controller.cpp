/*
 * Keeps a list of the level buttons below its own object and one shared background colour for all
 * of them. Start fills the list and takes the first button's colour; later a button or the prelude
 * logic sets a new goal, and Update blends towards it, writing each step to the buttons and the
 * background renderers. Other classes reach it through a lazily cached static reference.
 */
#include "game/front-end/prelude/menu_button_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/front-end/prelude/menu_button.h"
#include "game/front-end/prelude/prelude_menu_controller.h"

MenuButtonController* MenuButtonController::Instance() {
    // A search that finds nothing leaves the cache empty, so the next call searches again.
    if (!_Instance)
        _Instance = engine::Ref<MenuButtonController>(engine::FindObjectOfType<MenuButtonController>());
    return _Instance.Get();
}

void MenuButtonController::OnDestroy() {
    // The static reference outlives the scene; clearing it makes the next Instance call look for
    // the new scene's controller.
    _Instance = {};
}

void MenuButtonController::Start() {
    // The list has to be filled first, because both the initial colour and the push to the buttons
    // come from it. Goal and current colour then start equal, so no blend is visible on entry.
    PopulateMenuButtons();
    if (!_menuButtons.empty() && _menuButtons.front()) {
        const engine::Color first = _menuButtons.front()->backgroundColor;
        _destBackgroundColor = first;
        SetBackgroundColor(first);
    }
}

void MenuButtonController::PopulateMenuButtons() {
    // Clearing first keeps a repeated call from listing a button twice.
    _menuButtons.clear();
    for (MenuButton* button : gameObject()->GetComponentsInChildren<MenuButton>(true))
        _menuButtons.emplace_back(button);
}

void MenuButtonController::Update() {
    const engine::Color d = _destBackgroundColor - _currentBackgroundColor;
    // The limit applies to the squared distance, so it stands for a distance of 0.00001. A single
    // channel off by 0.00002 gives 4e-10 and is still blended.
    if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < kColorEpsilon) return;
    // With the default speed of 5 and a frame of 0.02 seconds, a tenth of the remaining difference
    // is covered: a channel going from 0 to 1 reads 0.1, then 0.19.
    SetBackgroundColor(_currentBackgroundColor +
                       d * engine::Mathf::Clamp01(_colorLerpSpeed * engine::Time::deltaTime()));
}

void MenuButtonController::CloseAllMenuButtons(MenuButton* exclude) {
    for (const engine::Ref<MenuButton>& ref : _menuButtons)
        if (MenuButton* button = ref.Get(); button != nullptr && button != exclude) button->CloseButtonIris();
}

void MenuButtonController::SetBackgroundColor(engine::Color color) {
    // The goal is left alone, so a colour set directly is blended back towards the old goal by
    // Update unless the goal is changed as well, as Start does.
    _currentBackgroundColor = color;
    for (const engine::Ref<MenuButton>& ref : _menuButtons)
        if (MenuButton* button = ref.Get()) button->SetBackgroundColor(color);
    for (const engine::Ref<engine::MeshRenderer>& ref : backgroundRenderers)
        if (engine::MeshRenderer* renderer = ref.Get())
            renderer->material()->SetColor(MenuButton::kColor, color);
}

void MenuButtonController::RegisterType(engine::TypeBuilder<MenuButtonController>& builder) {
    builder.Field("backgroundRenderers", &MenuButtonController::backgroundRenderers)
        .Field("preludeMenuController", &MenuButtonController::preludeMenuController)
        .Field("populateMenuButtons", &MenuButtonController::populateMenuButtons)
        .Field("_colorLerpSpeed", &MenuButtonController::_colorLerpSpeed)
        .Method("GoToBackgroundColor", &MenuButtonController::GoToBackgroundColor, {"color"})
        .Method("SetBackgroundColor", &MenuButtonController::SetBackgroundColor, {"color"})
        .Method("PopulateMenuButtons", &MenuButtonController::PopulateMenuButtons);
}
