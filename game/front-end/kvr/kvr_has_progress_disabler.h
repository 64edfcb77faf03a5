#pragma once
// KVRHasProgressDisabler: at start, hides its own object when the special chapter has progress (or the
// level select forces the resume menu), so the object shows only to players new to the chapter.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class KVRSceneLoaderController;
class LevelSelectMandalaController;

class KVRHasProgressDisabler : public engine::Behaviour {
  public:
    engine::Ref<LevelSelectMandalaController> _levelController;
    engine::Ref<KVRSceneLoaderController> _controller;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<KVRHasProgressDisabler>& builder);
};
