#pragma once
// IntegrationTestUIController: a development scene list. Its start step lists every level scene of the
// build (each name once) under "LOAD SCENE" and every integration-test scene (a build name containing
// "TestScene") under "TEST SCENES"; each button loads its scene through the loading scene.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class IntegrationTestUIController : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> TextDisplayPrefab;
    engine::Ref<engine::GameObject> ButtonPrefab;
    engine::Ref<engine::RectTransform> cheatPanelContent;

    void Start() override;

  private:
    void InitialiseCheatPanel();
    engine::Text* AddText(const std::string& name, engine::RectTransform* parent);
    engine::Button* AddButton(const std::string& name, engine::RectTransform* parent);
    engine::GameObject* AddRow(const engine::Ref<engine::GameObject>& prefab, engine::RectTransform* parent);
};
