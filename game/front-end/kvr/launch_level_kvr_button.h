#pragma once
// LaunchLevelKVRButton: the special chapter's launcher. A tap plays the resume-menu bookmark when the
// chapter has progress (or the level select forces the resume menu), else the load bookmark; the
// played logic then loads or resumes the chapter through KVRSceneLoaderController.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class KVRSceneLoaderController;
class LevelSelectMandalaController;

class LaunchLevelKVRButton : public engine::Behaviour {
  public:
    engine::Ref<GameLogic::Bookmark> _loadLevelSequence;
    engine::Ref<GameLogic::Bookmark> _showResumeMenuSequence;
    /// Its resume-menu switch decides; a missing one counts as the default (follow the progress).
    engine::Ref<LevelSelectMandalaController> _levelController;
    engine::Ref<KVRSceneLoaderController> _controller;

    void OnTap();

    static void RegisterType(engine::TypeBuilder<LaunchLevelKVRButton>& builder);
};
