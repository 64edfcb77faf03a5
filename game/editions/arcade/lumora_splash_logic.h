#pragma once
// LumoraSplashLogic: the arcade edition's entry. When its intro video completes it hands over to
// GameStart::LoadFirstScene, with no sign-in and no save-slot synchronisation.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/threading/copy_on_write_list.h"
#include "tavik-common/lumora-video/lumora_video.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class LumoraSplashLogic : public engine::Behaviour {
  public:
    engine::Ref<TavikCommon::LumoraVideo> _lumoraVideo;

    void Start() override;
    void OnDestroy() override;
    void VideoCompleted();

    static void RegisterType(engine::TypeBuilder<LumoraSplashLogic>& builder);

  private:
    engine::CopyOnWriteList<TavikCommon::LumoraVideo::CompletedHandler>::Handle _completedHandle = 0;
};
