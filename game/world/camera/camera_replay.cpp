/*
 * Forwards to the global flag and the navigation service, looking the service up at each call so
 * that its absence makes both navigation calls no-ops.
 */
#include "game/world/camera/camera_replay.h"

#include "game/flow/boot/game_start.h"
#include "game/world/nav/nav_service.h"

bool CameraReplay::Replaying() {
    return GameStart::FASTFORWARD;
}

void CameraReplay::DirtyNavigation() {
    if (NavService* nav = NavService::Instance().Get()) nav->DirtyAllNavFaces();
}

void CameraReplay::RelinkNavigationNow() {
    if (NavService* nav = NavService::Instance().Get()) {
        nav->LateUpdate();
        nav->FinalUpdate();
    }
}
