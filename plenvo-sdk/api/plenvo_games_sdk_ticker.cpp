/*
 * Builds the scene object that carries the ticker and turns each engine Update into one raise of
 * the handler list.
 */
#include "plenvo-sdk/api/plenvo_games_sdk_ticker.h"

#include "engine/core/game_object.h"

namespace Plenvo::Games {

PlenvoGamesSdkTicker* PlenvoGamesSdkTicker::Create() {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    auto* ticker = object->AddComponent<PlenvoGamesSdkTicker>();
    // Without this, loading another scene would destroy the object and the per-frame handlers
    // would stop.
    engine::GameObject::DontDestroyOnLoad(object);
    return ticker;
}

HandlerId PlenvoGamesSdkTicker::AddOnUpdate(Action handler) {
    return _onUpdate.Add(std::move(handler));
}

void PlenvoGamesSdkTicker::RemoveOnUpdate(HandlerId id) {
    _onUpdate.Remove(id);
}

void PlenvoGamesSdkTicker::Update() {
    _onUpdate.Invoke();
}

}  // namespace Plenvo::Games
