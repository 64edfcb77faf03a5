#pragma once
// KVRSceneLoaderController: starts or resumes the special chapter's level through the scene's game
// flow; the chapter's launcher and its resume menu call it by name.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SceneList;

class KVRSceneLoaderController : public engine::Behaviour {
  public:
    /// The chapter's level.
    engine::Ref<SceneList> sceneList;

    /// A fresh start from the level's first scene. Nothing, after an error line, without a level or a
    /// game flow.
    void LoadSceneList();
    /// Resume at the level's saved scene and checkpoint.
    void ResumeSceneList();

    static void RegisterType(engine::TypeBuilder<KVRSceneLoaderController>& builder);

  private:
    SceneList* ChapterLevel(const char* operation) const;
};
