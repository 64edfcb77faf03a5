/*
 * A coroutine that does its set-up in its first step and then writes one blended colour per frame;
 * it neither turns input back on nor hides the overlay, so both stay that way for whatever runs
 * after it.
 */
#include "game/front-end/prelude/fade_screen_to_black.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "game/foundation/input/input_service.h"
#include "game/front-end/host/ui_service.h"

engine::Routine FadeScreenToBlack() {
    if (InputService::IsValid()) InputService::Instance()->Disable();
    UIService* host = UIService::Instance();
    if (host != nullptr)
        if (engine::Image* overlay = host->fadeImage.Get()) overlay->gameObject()->SetActive(true);
    const engine::Color clear(0.0f, 0.0f, 0.0f, 0.0f);
    const engine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    // Time is added after the colour is written, so the first pass draws alpha 0; at 0.25 seconds
    // elapsed the overlay has alpha 0.25.
    float elapsed = 0.0f;
    while (elapsed <= 1.0f) {
        // The host is looked up each frame: it may go with a scene change during the fade.
        if (UIService* live = UIService::Instance())
            if (engine::Image* image = live->fadeImage.Get())
                image->color = clear + (black - clear) * engine::Mathf::Clamp01(elapsed);
        elapsed += engine::Time::deltaTime();
        co_yield nullptr;
    }
}
