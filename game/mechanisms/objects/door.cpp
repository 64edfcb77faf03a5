#include "game/mechanisms/objects/door.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_character.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"

void Door::Start() {
    _navBlockerVolume = gameObject()->GetComponentInChildren<NavBlockerVolume>();
    if (doorStartState == DoorStartState::Open)
        OpenDoor();
    else
        CloseDoor();
}

void Door::OpenDoor() {
    if (NavBlockerVolume* volume = _navBlockerVolume.Get()) volume->SetEnabled(false);
    isClosed = false;
    isAcceptingCharacters = true;
}

void Door::CloseDoor() {
    if (NavBlockerVolume* volume = _navBlockerVolume.Get()) volume->SetEnabled(true);
    isClosed = true;
    isAcceptingCharacters = false;
}

void Door::SetNavFace(NavFace* navFace) {
    _navFace = navFace;
    SetDoorFrontAndBackEdges();
}

void Door::SetDoorFrontAndBackEdges() {
    const engine::Vector3 forward = transform()->forward();
    _doorBackEdge = FindDoorEdge(-forward);
    _doorFrontEdge = FindDoorEdge(forward);
}

NavEdge* Door::FindDoorEdge(engine::Vector3 direction) const {
    if (_navFace == nullptr || _navFace->EdgeCount() == 0) return nullptr;
    NavEdge* best = _navFace->Edge(0);
    float bestScore = -1.0f;
    for (int i = 0; i < _navFace->EdgeCount(); ++i) {
        NavEdge* edge = _navFace->Edge(i);
        const float score =
            engine::Vector3::Dot(direction, (edge->worldPosition - _navFace->worldPosition).normalized());
        if (score > bestScore) {
            best = edge;
            bestScore = score;
        }
    }
    return best;
}

void Door::RegisterType(engine::TypeBuilder<Door>& builder) {
    builder.Field("connectedDoor", &Door::connectedDoor)
        .Field("doorStartState", &Door::doorStartState)
        .Field("autoClose", &Door::autoClose)
        .Field("autoExit", &Door::autoExit)
        .Field("openAudioEvent", &Door::openAudioEvent)
        .Field("closeAudioEvent", &Door::closeAudioEvent)
        .Field("anyCharacterCanTriggerBookmark", &Door::anyCharacterCanTriggerBookmark)
        .Field("characterToTriggerBookmark", &Door::characterToTriggerBookmark)
        .Field("mute", &Door::mute)
        .Method("OpenDoor", &Door::OpenDoor)
        .Method("CloseDoor", &Door::CloseDoor);
}
