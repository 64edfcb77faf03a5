#pragma once
// SceneStart: the level scene's start-up component. On the scene's first frame it tells the save service
// whether the title card must play the normal post-title logic (the scene is the first of its level),
// then has it read and replay the scene's resume file; when the app loses focus or quits it has the save
// service write the file. Its per-frame step must come before the game flow service's and every
// GameStartNode's (the execution-order table sees to it), so the replay runs before the title card reads
// the flag and before an entry node plays itself for real.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SceneStart : public engine::Behaviour {
  public:
    void Start() override { _firstUpdateRun = false; }
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    bool firstUpdateRun() const { return _firstUpdateRun; }

    static void RegisterType(engine::TypeBuilder<SceneStart>& builder);

  private:
    void FirstSceneUpdate();

    bool _firstUpdateRun = false;
};
