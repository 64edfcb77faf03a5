#pragma once
// SceneListUnlockedObjectSwitcher: shows one of two scene objects by whether a level is unlocked,
// decided once when the scene starts.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/map/scene_list.h"

class SceneListUnlockedObjectSwitcher : public engine::Behaviour {
  public:
    void Start() override;

    static void RegisterType(engine::TypeBuilder<SceneListUnlockedObjectSwitcher>& builder);

    // Set in the scene.
    engine::Ref<SceneList> _nextSceneList;
    engine::Ref<engine::GameObject> _unlocked;
    engine::Ref<engine::GameObject> _locked;
};
