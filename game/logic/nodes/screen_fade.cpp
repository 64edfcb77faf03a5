/*
 * Blends a UI image between two colours with a coroutine, or jumps to the end colour in a replay.
 * OnExecute resolves the image and the sequencer service, stops an earlier fade, sets the start
 * colour and starts Fade on the service. Fade keeps its progress in the node's _time and reports
 * back through the node's status. StopFade has to come before _time is reset, because an older
 * routine would advance the same counter.
 */
#include "game/logic/nodes/screen_fade.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "game/front-end/host/ui_service.h"
#include "game/logic/sequencer_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

bool ScreenFade::TakeImage() {
    // A host's image replaces the field even when the host's own reference is empty, so an image
    // set on the node counts only where there is no host.
    if (const UIService* host = UIService::Instance()) _backgroundImage = host->fadeImage;
    if (_backgroundImage) return true;
    D::Error("Sequencer", info(), ": no fade image; the scene needs a UI host with a fadeImage", this);
    status = Status::Error;
    return false;
}

void ScreenFade::StopFade() {
    // The handle is stopped on the service that started it, which is why that service is
    // remembered. If it has been destroyed, only the handle is dropped.
    if (SequencerService* host = _fadeHost.Get()) host->StopCoroutine(_fade);
    _fade = nullptr;
}

void ScreenFade::OnExecute() {
    if (!TakeImage()) return;
    const engine::Ref<SequencerService> service =
        SequencerService::IsValid() ? SequencerService::Instance() : engine::Ref<SequencerService>();
    if (!service) {
        D::Error("Sequencer", info(), ": no SequencerService in the scene to run the fade on", this);
        status = Status::Error;
        return;
    }
    StopFade();
    engine::Image* image = _backgroundImage.Get();
    image->gameObject()->SetActive(true);
    image->color = startColor;
    // The colour, the counter and the host are set before StartCoroutine, since the routine's
    // first step runs inside that call and reads _time.
    _time = 0.0f;
    _fadeHost = service;
    _fade = service->StartCoroutine(Fade(engine::Ref<ScreenFade>(this), _backgroundImage));
}

// Static, with both references passed by value: the coroutine keeps them in its own frame and
// resolves them again after every yield, so it notices when the node or the image is destroyed
// between frames.
engine::Routine ScreenFade::Fade(engine::Ref<ScreenFade> node, engine::Ref<engine::Image> image) {
    while (true) {
        ScreenFade* fade = node.Get();
        engine::Image* overlay = image.Get();
        if (fade == nullptr) co_return;  // destroyed with its scene object: nothing left to finish
        if (overlay == nullptr) {
            D::Error("Sequencer", fade->info(), ": the fade image was destroyed while fading", fade);
            fade->status = Status::Error;
            co_return;
        }
        // Tested before time is added, so the end comes one step after the full blend. With
        // duration 1 and 0.25 s frames, steps one to four show 0.25, 0.5, 0.75 and 1, and the
        // fifth finishes.
        if (fade->_time >= fade->duration) {
            // The target, not the last blend: with no time to fade the start colour would stay.
            overlay->color = fade->targetColor;
            if (fade->targetColor.a <= 0.0f) overlay->gameObject()->SetActive(false);
            fade->Finish();
            co_return;
        }
        fade->_time += engine::Time::deltaTime();
        // The duration is above zero here, because _time starts at 0 and a duration of 0 or less
        // has already ended above. The clamp keeps a long last frame from overshooting the target.
        const float t = engine::Mathf::Clamp01(fade->_time / fade->duration);
        overlay->color = engine::Color::LerpUnclamped(fade->startColor, fade->targetColor, t);
        co_yield nullptr;
    }
}

void ScreenFade::FastForwardExecute() {
    if (!TakeImage()) return;
    // A fade still running would otherwise overwrite the target colour on its next step.
    StopFade();
    engine::Image* image = _backgroundImage.Get();
    image->gameObject()->SetActive(true);
    image->color = targetColor;
    if (targetColor.a <= 0.0f) image->gameObject()->SetActive(false);
    Finish();
}

void ScreenFade::RegisterType(engine::TypeBuilder<ScreenFade>& builder) {
    builder.Field("_backgroundImage", &ScreenFade::_backgroundImage)
        .Field("startColor", &ScreenFade::startColor)
        .Field("targetColor", &ScreenFade::targetColor)
        .Field("duration", &ScreenFade::duration);
}

}  // namespace GameLogic
