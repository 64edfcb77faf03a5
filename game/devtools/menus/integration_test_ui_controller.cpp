/*
 * Sorts the build's scene names into two lists on Start and writes a heading and a run of buttons
 * for each. AddText and AddButton both go through AddRow, which clones a template under the
 * container and returns null when either is missing. Callers pass that null on or skip it, so an
 * incomplete setup logs errors and lists fewer rows.
 */
#include "game/devtools/menus/integration_test_ui_controller.h"

#include <algorithm>
#include <vector>

#include "engine/scene/instantiate.h"
#include "game/flow/level/scene_loader.h"
#include "game/foundation/services/application_info.h"
#include "tavik-common/core/Console/d.h"

namespace {
constexpr const char* kCategory = "IntegrationTestUIController";
// Matched as a case-sensitive substring anywhere in the name.
constexpr std::string_view kTestSceneMark = "TestScene";
}  // namespace

void IntegrationTestUIController::Start() {
    InitialiseCheatPanel();
}

void IntegrationTestUIController::InitialiseCheatPanel() {
    std::vector<std::string> levels;
    std::vector<std::string> tests;
    // A name goes to exactly one list, so it is moved at most once. Alpha, BetaTestScene, Alpha
    // gives levels {Alpha} and tests {BetaTestScene}; the second Alpha is already in levels and is
    // dropped. Only levels are checked for duplicates, and both lists keep build order.
    for (std::string& name : ApplicationInfo::levelNames()) {
        if (name.find(kTestSceneMark) != std::string::npos)
            tests.push_back(std::move(name));
        else if (std::find(levels.begin(), levels.end(), name) == levels.end())
            levels.push_back(std::move(name));
    }
    engine::RectTransform* parent = cheatPanelContent.Get();
    const auto addButtons = [&](const std::vector<std::string>& scenes) {
        // The handler copies the scene name because both lists are locals that are gone by the
        // time a button is clicked.
        for (const std::string& scene : scenes)
            if (engine::Button* button = AddButton(scene, parent))
                button->onClick.AddListener([scene] { SceneLoader::LoadSingleScene(scene, true); });
    };
    AddText("LOAD SCENE", parent);
    addButtons(levels);
    AddText("TEST SCENES", parent);
    addButtons(tests);
}

engine::GameObject* IntegrationTestUIController::AddRow(const engine::Ref<engine::GameObject>& prefab,
                                                        engine::RectTransform* parent) {
    if (!prefab || parent == nullptr) {
        D::Error(kCategory, "a row template or the list container is missing; the row is left out", this);
        return nullptr;
    }
    engine::GameObject* row = engine::Instantiate(prefab.Get(), parent->gameObject()->transform());
    if (row != nullptr) row->SetActive(true);  // templates wait inactive in the scene
    return row;
}

engine::Text* IntegrationTestUIController::AddText(const std::string& name, engine::RectTransform* parent) {
    engine::GameObject* row = AddRow(TextDisplayPrefab, parent);
    engine::Text* text = row != nullptr ? row->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (text != nullptr) text->text = name;
    return text;
}

// Returns null if the row could not be made or holds no button; a row without a text still yields
// its button, just unlabelled.
engine::Button* IntegrationTestUIController::AddButton(const std::string& name,
                                                       engine::RectTransform* parent) {
    engine::GameObject* row = AddRow(ButtonPrefab, parent);
    if (row == nullptr) return nullptr;
    if (auto* text = row->GetComponentInChildren<engine::Text>(true)) text->text = name;
    return row->GetComponentInChildren<engine::Button>(true);
}
