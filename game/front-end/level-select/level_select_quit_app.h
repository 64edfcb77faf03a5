#pragma once
// LevelSelectQuitApp: the back key on a level-select screen asks the device for its exit prompt; the
// prompt calls QuitApplication back by this object's name when the player confirms. Off Android the
// device shows nothing, so there the back key does nothing.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelSelectQuitApp : public engine::Behaviour {
  public:
    static constexpr const char* kQuitMethod = "QuitApplication";

    /// The back key counts only while this group's object is shown and the group is interactable.
    engine::Ref<engine::CanvasGroup> levelSelectCanvasGroup;
    /// The back key is ignored while the resume panel is shown.
    engine::Ref<engine::GameObject> resumeLevel;

    void Update() override;
    void QuitApplication();

    static void RegisterType(engine::TypeBuilder<LevelSelectQuitApp>& builder);

  private:
    bool AcceptsBackKey() const;
};
