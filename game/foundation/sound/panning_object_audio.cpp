/*
 * Converts an object's horizontal place in the camera view into a sound parameter each frame, and
 * mutes or unmutes its movement sounds by a rectangle test. The camera is looked up once in Start;
 * without it LateUpdate does neither.
 */
#include "game/foundation/sound/panning_object_audio.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/util/camera_util.h"
#include "tavik-common/core/Console/d.h"

void PanningObjectAudio::Start() {
    _locomotionAudio = gameObject()->GetComponent<CharacterLocomotionAudio>();
    _camera = CameraUtil::GetCamera();
    if (!_camera)
        D::Error("Audio", "PanningObjectAudio found no game camera: the sound is not panned", gameObject());
}

void PanningObjectAudio::LateUpdate() {
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    const engine::Vector3 p = camera->WorldToViewportPoint(transform()->position());
    const bool inside = p.x >= _screenRect.xMin() && p.x < _screenRect.xMax() && p.y >= _screenRect.yMin() &&
                        p.y < _screenRect.yMax();
    CharacterLocomotionAudio* locomotionAudio = _locomotionAudio.Get();
    if (inside) {
        // Runs on each frame inside the rectangle, so a mute set elsewhere does not last there.
        if (locomotionAudio != nullptr) locomotionAudio->SetMute(false);
        // Maps 0 to 1 onto -1 to 1: x = 0.25 posts -0.5 and x = 0.5 posts 0. The clamp counts when
        // the rectangle is wider than the view: x = 1.2 posts 1.
        AudioEventManager::PostRTPC(_parameterName, 2.0f * engine::Mathf::Clamp01(p.x) - 1.0f, gameObject());
    } else if (locomotionAudio != nullptr && !locomotionAudio->mute()) {
        // No pan is posted outside the rectangle, so the last value posted from here stands.
        locomotionAudio->SetMute(true);
    }
}
