/*
 * Waits for the intro video to complete, then loads the first scene. Start subscribes to the video
 * and keeps the handle; completion and destruction both unsubscribe with it.
 */
#include "game/editions/arcade/lumora_splash_logic.h"

#include <utility>

#include "engine/reflect/type_builder.h"
#include "game/flow/boot/game_start.h"

void LumoraSplashLogic::Start() {
    TavikCommon::LumoraVideo* video = _lumoraVideo.Get();
    if (video == nullptr) return;
    _completedHandle = video->OnVideoCompleted.Add([this] { VideoCompleted(); });
}

void LumoraSplashLogic::OnDestroy() {
    // The exchange zeroes the handle as it is read, so a destroy after completion does not remove
    // with a used handle.
    if (TavikCommon::LumoraVideo* video = _lumoraVideo.Get())
        video->OnVideoCompleted.Remove(std::exchange(_completedHandle, 0));
}

void LumoraSplashLogic::VideoCompleted() {
    // Unsubscribed before the load, so a repeated completion cannot load the first scene twice.
    if (TavikCommon::LumoraVideo* video = _lumoraVideo.Get())
        video->OnVideoCompleted.Remove(std::exchange(_completedHandle, 0));
    GameStart::LoadFirstScene();
}

void LumoraSplashLogic::RegisterType(engine::TypeBuilder<LumoraSplashLogic>& builder) {
    builder.Field("_lumoraVideo", &LumoraSplashLogic::_lumoraVideo)
        .Method("VideoCompleted", &LumoraSplashLogic::VideoCompleted);
}
