/*
 * Start measures the strip, OnEnable and OnDisable join and leave the GUI pass, and OnGUI draws
 * the buttons and posts the event at the pressed button's index.
 */
#include "game/devtools/harnesses/audio_test_basic.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "platform/audio/sound_engine.h"

void AudioTestBasic::Start() {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    _screenRect = engine::Rect(0.0f, 0.9f * height, width, height);
}

void AudioTestBasic::OnEnable() {
    engine::GUIPass::Add(*this, *this);
}

void AudioTestBasic::OnDisable() {
    engine::GUIPass::Remove(*this);
}

void AudioTestBasic::OnGUI() {
    // On a 400 by 200 screen the area starts at y 180 and each button is 100 wide and 20 high,
    // placed relative to the area.
    const float height = 0.1f * static_cast<float>(engine::Screen::height());
    const float width = _screenRect.width / 4.0f;
    engine::GUI::BeginArea(_screenRect);
    for (int i = 0; i < 4; ++i) {
        if (!engine::GUI::Button(engine::Rect(width * static_cast<float>(i), 0.0f, width, height),
                                 kButtons[i]))
            continue;
        platform::audio::SoundEngine& middleware = platform::audio::SoundEngine::Get();
        // The object is registered on its first press, before the event that names its id.
        if (!middleware.IsRegistered(gameObject()->GetInstanceID()))
            middleware.RegisterGameObject(*gameObject());
        middleware.PostEvent(kEvents[i], gameObject()->GetInstanceID());
    }
    engine::GUI::EndArea();
}
