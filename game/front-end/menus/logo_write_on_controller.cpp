/*
 * Start prepares the logo once: colour, first pose, then the title's material. WriteOn is a
 * routine that advances one step a frame, first through the clip and then through a wait in which
 * nothing is posed. Both go through Sample, which turns a fraction of the clip into a pose on the
 * animation's object.
 */
#include "game/front-end/menus/logo_write_on_controller.h"

#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/menus/logo_selector.h"
#include "tavik-common/core/Console/d.h"

void LogoWriteOnController::Start() {
    const int colorId = engine::Shader::PropertyToID(COLOR_PROPERTY);
    std::vector<engine::MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers);
    for (engine::MeshRenderer* renderer : renderers)
        if (engine::Material* material = renderer->material()) material->SetColor(colorId, logoColor);
    // Posing at the clip's start keeps the logo in its unwritten state until WriteOn runs.
    Sample(0.0f);
    engine::MeshRenderer* title = titleMeshRenderer.Get();
    // Without a title renderer only the material choice is skipped; the colour and the first pose
    // are already in place.
    if (title == nullptr) return;
    engine::Material* chosen = nullptr;
    switch (LogoSelector::ScriptOf(GameTextService::currentLanguage)) {
        case LogoSelector::LogoScript::SimplifiedChinese:
            chosen = titleLogo_zh_cn.Get();
            break;
        case LogoSelector::LogoScript::TraditionalChinese:
            chosen = titleLogo_zh_tw.Get();
            break;
        case LogoSelector::LogoScript::English:
            chosen = titleLogo_en.Get();
            break;
    }
    title->SetSharedMaterial(chosen);
}

// The time is a fraction from 0 to 1, not seconds: 0.5 on a clip of 6 seconds samples it at 3
// seconds. The clip's own length therefore does not affect how long the write-on lasts.
void LogoWriteOnController::Sample(float time) {
    engine::Animation* animation = animationOutput.Get();
    engine::AnimationClip* clip = animation != nullptr ? animation->clip() : nullptr;
    // This is reached for each sample, so a missing clip logs an error on each frame of the
    // write-on, which still runs for its full time.
    if (clip == nullptr) {
        D::Error("LogoWriteOnController", "No write-on clip: set animationOutput with its clip in the scene.",
                 gameObject());
        return;
    }
    clip->SampleAnimation(animation->gameObject(), time * clip->length);
}

engine::Routine LogoWriteOnController::WriteOn() {
    // Leaving before the first sample keeps the pose that Start set and skips the text's wait too.
    if (GameStart::FASTFORWARD) co_return;
    // The test comes after the step, so the last pose is the last t below 1, never the clip's end.
    for (float t = 0.0f; t < 1.0f;) {
        Sample(t);
        // Dividing by the duration makes t a fraction: with 17 seconds and a frame of 0.34
        // seconds, each step adds 0.02. A duration of zero or less has no meaning here.
        t += engine::Time::deltaTime() / logoDuration;
        co_yield nullptr;
    }
    // Nothing moves in this loop; it only delays the routine's end for whoever waits on it.
    for (float t = 0.0f; t < 1.0f;) {
        t += engine::Time::deltaTime() / textDuration;
        co_yield nullptr;
    }
}

void LogoWriteOnController::RegisterType(engine::TypeBuilder<LogoWriteOnController>& builder) {
    builder.Field("logoDuration", &LogoWriteOnController::logoDuration)
        .Field("textDuration", &LogoWriteOnController::textDuration)
        .Field("animationOutput", &LogoWriteOnController::animationOutput)
        .Field("logoColor", &LogoWriteOnController::logoColor)
        .Field("titleLogo_en", &LogoWriteOnController::titleLogo_en)
        .Field("titleLogo_zh_cn", &LogoWriteOnController::titleLogo_zh_cn)
        .Field("titleLogo_zh_tw", &LogoWriteOnController::titleLogo_zh_tw)
        .Field("titleMeshRenderer", &LogoWriteOnController::titleMeshRenderer)
        .Method("WriteOn", &LogoWriteOnController::WriteOn);
}
