/*
 * Copies the active scene's name into the label once at start, and registers the field and the
 * sound handler by name.
 */
#include "app/sample/sample_overlay.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/sound/audio_event_manager.h"

void SampleOverlay::Start() {
    engine::Text* label = levelLabel.Get();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Without a bound label or an active scene, the label is left as it was.
    if (label != nullptr && scene != nullptr) label->text = scene->name;
}

void SampleOverlay::PostSound(std::string eventName) {
    AudioEventManager::PostEvent(eventName, gameObject());
}

void SampleOverlay::RegisterType(engine::TypeBuilder<SampleOverlay>& builder) {
    builder.Field("levelLabel", &SampleOverlay::levelLabel)
        .Method("PostSound", &SampleOverlay::PostSound, {"eventName"});
}
