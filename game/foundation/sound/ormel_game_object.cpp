/*
 * Ties an object's registration with the sound middleware to the life of a component, using the
 * object's instance id as the key. The environment flag is held by the middleware, so both
 * accessors go there and no copy is kept here.
 */
#include "game/foundation/sound/ormel_game_object.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "platform/audio/sound_engine.h"

using platform::audio::SoundEngine;

void OrmelGameObject::Awake() {
    // The object may be known already, because posting an event registers its target on first use.
    if (!SoundEngine::Get().IsRegistered(gameObject()->GetInstanceID()))
        SoundEngine::Get().RegisterGameObject(*gameObject());
}

void OrmelGameObject::OnDestroy() {
    // Applies even when Awake found the object registered by someone else.
    SoundEngine::Get().UnregisterGameObject(gameObject()->GetInstanceID());
}

void OrmelGameObject::SetEnvironmentAware(bool aware) {
    SoundEngine::Get().SetEnvironmentAware(gameObject()->GetInstanceID(), aware);
}

bool OrmelGameObject::IsEnvironmentAware() const {
    return SoundEngine::Get().IsEnvironmentAware(gameObject()->GetInstanceID());
}

void OrmelGameObject::RegisterType(engine::TypeBuilder<OrmelGameObject>& builder) {
    builder.Method("SetEnvironmentAware", &OrmelGameObject::SetEnvironmentAware, {"aware"});
}
