/*
 * Makes its object the default listener on waking and hands the role back to the global object
 * when destroyed.
 */
#include "game/foundation/sound/ormel_listener.h"

#include "engine/core/game_object.h"
#include "game/foundation/sound/ormel_game_object.h"
#include "platform/audio/sound_engine.h"

using platform::audio::SoundEngine;

void OrmelListener::Awake() {
    // The per-object component is what registers the id passed on below, so it is dealt with
    // first.
    if (gameObject()->GetComponent<OrmelGameObject>() == nullptr)
        gameObject()->AddComponent<OrmelGameObject>();
    SoundEngine::Get().SetDefaultListener(gameObject()->GetInstanceID());
}

void OrmelListener::OnDestroy() {
    SoundEngine& middleware = SoundEngine::Get();
    // If another listener has taken the role since, it keeps it.
    if (middleware.DefaultListener() == gameObject()->GetInstanceID())
        middleware.SetDefaultListener(platform::audio::kGlobalGameObject);
}
