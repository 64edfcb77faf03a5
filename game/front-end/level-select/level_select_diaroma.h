#pragma once
// LevelSelectDiaroma: one level's diorama, a small set piece whose camera renders into the texture the
// level select's button of that level shows. A part of it can stay hidden until the level is complete.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class SceneList;

class LevelSelectDiaroma : public engine::Behaviour {
  public:
    engine::Ref<SceneList> level;
    /// Renders into a texture the level's button shows.
    engine::Ref<engine::Camera> diaromaCamera;
    /// Deactivated while the level is incomplete; may be empty. NOTHING SHOWS IT AGAIN in this scene:
    /// a level completed while the screen runs shows its part after the next load.
    engine::Ref<engine::Transform> disableIfLevelIncomplete;

    void Update() override;

    static void RegisterType(engine::TypeBuilder<LevelSelectDiaroma>& builder);
};
