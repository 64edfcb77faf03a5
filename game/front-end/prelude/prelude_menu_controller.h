#pragma once
// PreludeMenuController: the prelude's resume panel, faded in when an open button's level has saved
// progress, with Resume, Start over and Cancel; Resume and Start over fade the screen to black and
// start the level.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class SceneList;

class PreludeMenuController : public engine::Behaviour {
  public:
    /// Carries the panel's canvas group.
    engine::Ref<engine::Transform> resumeLevelPanel;
    /// Seconds of the panel's fade in and out.
    float fadeTime = 0.6f;

    /// Ignored while a panel fade runs.
    void ShowResumeLevel(SceneList* sceneList);
    void ResumeLevel();
    void StartOverLevel();
    /// Ignored while a panel fade runs.
    void CancelResume();

    bool isFading() const { return _isFading; }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<PreludeMenuController>& builder);

  private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    engine::Routine Load(bool resuming);

    engine::Ref<engine::CanvasGroup> _resumeLevelCanvasGroup;
    bool _isFading = false;
    float _time = 0.0f;
    engine::Ref<SceneList> _currentSceneList;
    /// Set once a level start has begun: a second press in its fade is ignored.
    bool _loading = false;
};
