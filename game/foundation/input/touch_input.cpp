/*
 * Turns raw finger data into calls on the touch drivers of the world. A frame reads fingers into
 * long-lived records, lets the recognisers time out, then routes each queued record by phase to
 * the owner stored in it. At Began the owner becomes the recogniser if something could take a tap,
 * else the nearest drag driver; the recogniser later calls back into OnTap or OnTapRejected, which
 * search again from where the finger landed. Ray casts share one hit buffer, so a result must be
 * used up before the next cast.
 */
#include "game/foundation/input/touch_input.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "game/foundation/input/i_hoverable.h"
#include "game/foundation/input/i_nav_input.h"
#include "game/foundation/input/touch_blocker.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/world/camera/camera_service.h"
#include "game/world/nav/nav_face.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/core/UI/ui_event_system.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kNoHitYet = std::numeric_limits<float>::max();

Vector3 ScreenPoint(Vector2 p) {
    return {p.x, p.y, 0.0f};
}

}  // namespace

// Calling it again rebuilds records and recognisers in place; nothing here tells the owner of a
// touch still running that it has ended.
void TouchInput::Initalise(QNCommon::ICursorListener* cursorListener) {
    _cursorListener = InterfaceRef<QNCommon::ICursorListener>(cursorListener);
    for (std::int32_t id = 0; id < MAX_FINGERS_TO_UPDATE; ++id) {
        _touches[id].emplace(id);
        TouchTapDriver& recogniser = _tapDrivers[id].emplace(tapSettings);
        // The handlers capture this, so the object must stay at its address while the recognisers
        // live.
        recogniser.tapFired = [this](GameTouch& touch) { OnTap(touch); };
        recogniser.tapRejected = [this](GameTouch& touch) { OnTapRejected(touch); };
    }
    _currFrameTouches.clear();
    _currFrameTouches.reserve(MAX_FINGERS_TO_UPDATE);
    // The & 31 keeps the shift within 32 bits; layer 0 gives a mask of 1.
    _mask = 1 << (_touchableLayer & 31);
    _initialised = true;
}

void TouchInput::Update() {
    if (!_initialised) return;
    ReadInput();
    if (TavikCommon::OrientationOverrideManager::IsLandscape() && !IsOverUI(0))
        RayCastHover(engine::Input::mousePosition());
    // Timeouts run after reading and before routing, so a lift that arrives in the frame the time
    // runs out is a rejected tap: a drag driver found here gets TouchBegan now and TouchEnded
    // below.
    for (auto& recogniser : _tapDrivers) recogniser->Update();
    // Index loop: a handler may end touches, never add records.
    for (std::size_t i = 0; i < _currFrameTouches.size(); ++i) {
        GameTouch& touch = *_currFrameTouches[i];
        switch (touch.phase) {
            case TouchPhase::Began:
                OnTouchBegan(touch);
                break;
            case TouchPhase::Moved:
                OnTouchMoved(touch);
                break;
            case TouchPhase::Stationary:
                OnTouchStationary(touch);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                OnTouchEnded(touch);
                break;
        }
    }
    _currFrameTouches.clear();
}

// The same record serves a finger from landing to lift, which lets later frames find the owner set
// at Began. With a limit of 1, a finger with id 1 is skipped.
void TouchInput::ReadInput() {
    for (const engine::Touch& engineTouch : engine::Input::touches()) {
        if (engineTouch.fingerId < 0 || engineTouch.fingerId >= MAX_FINGERS_TO_UPDATE) continue;
        GameTouch& record = *_touches[engineTouch.fingerId];
        record.InstantiateWithTouch(engineTouch);
        AddGameTouchToCurrentIfNotOverGUI(record);
    }
}

GameTouch* TouchInput::GetTouchForFingerId(std::int32_t fingerId) {
    if (fingerId < 0 || fingerId >= MAX_FINGERS_TO_UPDATE || !_touches[fingerId]) return nullptr;
    return &*_touches[fingerId];
}

TouchTapDriver* TouchInput::GetTapDriverForFingerId(std::int32_t fingerId) {
    if (fingerId < 0 || fingerId >= MAX_FINGERS_TO_UPDATE || !_tapDrivers[fingerId]) return nullptr;
    return &*_tapDrivers[fingerId];
}

bool TouchInput::AddGameTouchToCurrentIfNotOverGUI(GameTouch& touch) {
    if (IsOverUI(touch.fingerId)) {
        if (touch.phase == TouchPhase::Ended) EndOverUI(touch);
        return false;
    }
    // The pointer reader and the touch reader both fill finger 0 when the engine simulates the pointer
    // from touches; the record is the same, so it is routed once, with the touch's values.
    if (std::find(_currFrameTouches.begin(), _currFrameTouches.end(), &touch) == _currFrameTouches.end())
        _currFrameTouches.push_back(&touch);
    return true;
}

void TouchInput::EndOverUI(GameTouch& touch) {
    ITouchDriver* owner = touch.GetDriver();
    if (owner == nullptr) return;
    // Released before the calls below, so a handler already sees the touch unowned.
    touch.AssignDriver(nullptr);
    TouchTapDriver* recogniser = GetTapDriverForFingerId(touch.fingerId);
    // A lift over a menu is no tap on the world: the recogniser forgets the touch instead of firing.
    if (owner == recogniser)
        recogniser->Reset();
    else
        owner->TouchEnded(touch);
}

bool TouchInput::IsOverUI(std::int32_t fingerId) const {
    TavikCommon::UIEventSystem* eventSystem = TavikCommon::UIEventSystem::current();
    return eventSystem != nullptr && eventSystem->IsPointerOverGameObject(fingerId);
}

// Zero stands for no service, no camera or no hit alike, and in the first two cases ray is left
// unwritten, so callers must leave before using it.
int TouchInput::CastFromCamera(Vector2 screenPosition, engine::Ray& ray) {
    engine::Ref<CameraService> cameraService = CameraService::Instance();
    if (!cameraService) return 0;
    engine::Camera* camera = cameraService->GetCurrentCamera();
    if (camera == nullptr) {
        D::Error("Input", "Touch ray cast: the camera service has no current camera", cameraService);
        return 0;
    }
    ray = camera->ScreenPointToRay(ScreenPoint(screenPosition));
    return engine::Physics::RaycastNonAlloc(ray, std::span<engine::RaycastHit>(_hits),
                                            engine::Mathf::Infinity, _mask);
}

// Looks for the smallest distance, as hits are not taken to be sorted. A nearer object counts only
// if one of its drivers accepts: with hits at 2, 5 and 4, where the one at 2 declines, 5 becomes
// best and then 4 replaces it. The touch's startWorldPosition follows the best hit, even when a
// walkable face then takes the tap.
ITouchDriver* TouchInput::RayCastTouch(GameTouch& touch, Vector2 screenPosition, bool tap) {
    engine::Ray ray;
    const int hitCount = CastFromCamera(screenPosition, ray);
    if (hitCount == 0) return nullptr;
    engine::Ref<InterfaceCollectorService> collector = InterfaceCollectorService::Instance();
    if (!collector) return nullptr;
    const InterfaceCollectorService::BehaviourList& candidates =
        collector->GetListOfBehavioursForInterface<ITouchDriver>();

    float bestDistance = kNoHitYet;
    ITouchDriver* result = nullptr;
    for (int i = 0; i < hitCount; ++i) {
        const engine::RaycastHit& hit = _hits[i];
        if (!(hit.distance < bestDistance)) continue;
        engine::GameObject* hitObject = hit.gameObject();
        if (hitObject == nullptr) continue;
        // Every driver on the object is asked, so of two that accept, the later one in the list wins.
        for (const engine::Ref<engine::Behaviour>& entry : candidates) {
            engine::Behaviour* behaviour = entry.Get();
            // A driver counts only for a collider on its own object; a collider on a child needs a
            // proxy there.
            if (behaviour == nullptr || behaviour->gameObject() != hitObject) continue;
            auto* driver = dynamic_cast<ITouchDriver*>(behaviour);
            if (driver == nullptr) continue;
            const bool accepts = tap ? driver->CanHandleTap(touch) : driver->CanHandleDrag(touch);
            if (accepts && driver->Enabled()) {
                bestDistance = hit.distance;
                touch.startWorldPosition = hit.point;
                result = driver;
            }
        }
    }
    if (result == nullptr || !tap) return result;

    INavInput* navInput = INavInput::Current();
    if (navInput == nullptr) return result;
    // The face's own position is measured, not the point where the ray meets it. A face 4 away
    // beats a driver hit at 6; at equal distance the driver keeps the tap.
    NavFace* face = navInput->FindBestNavForTap(ScreenPoint(screenPosition));
    if (face == nullptr) return result;
    // A walkable face in front of the driver takes the tap for walking.
    if ((face->worldPosition - ray.origin).magnitude() < bestDistance) return nullptr;
    return result;
}

void TouchInput::AssignTouchInWorld(GameTouch& touch, Vector2 screenPosition) {
    ITouchDriver* owner = RayCastTouch(touch, screenPosition, touch.isTap);
    // Set before TouchBegan so the handler finds itself as owner; finding nobody clears the
    // previous owner.
    touch.AssignDriver(owner);
    if (owner != nullptr) owner->TouchBegan(touch);
}

// Runs in each landscape frame while the pointer is off the UI, so a resting pointer makes OnHover
// repeat and hoverables must bear that.
void TouchInput::RayCastHover(Vector2 screenPosition) {
    engine::Ray ray;
    const int hitCount = CastFromCamera(screenPosition, ray);
    if (hitCount == 0) return;
    engine::Ref<InterfaceCollectorService> collector = InterfaceCollectorService::Instance();
    if (!collector) return;
    const InterfaceCollectorService::BehaviourList& candidates =
        collector->GetListOfBehavioursForInterface<QNCommon::IHoverable>();

    float bestDistance = kNoHitYet;
    QNCommon::IHoverable* best = nullptr;
    for (int i = 0; i < hitCount; ++i) {
        const engine::RaycastHit& hit = _hits[i];
        if (!(hit.distance < bestDistance)) continue;
        engine::GameObject* hitObject = hit.gameObject();
        if (hitObject == nullptr) continue;
        for (const engine::Ref<engine::Behaviour>& entry : candidates) {
            engine::Behaviour* behaviour = entry.Get();
            if (behaviour == nullptr || behaviour->gameObject() != hitObject) continue;
            auto* driver = dynamic_cast<ITouchDriver*>(behaviour);
            if (driver == nullptr) {
                D::Error("Input", "No ITouchDriver found on hoverable", behaviour);
                // Leaves the candidate loop only; later hits in the buffer are still tried.
                break;
            }
            if (driver->Enabled()) {
                bestDistance = hit.distance;
                best = dynamic_cast<QNCommon::IHoverable*>(behaviour);
            }
        }
    }
    if (best != nullptr) best->OnHover();
}

void TouchInput::OnTouchBegan(GameTouch& touch) {
    INavInput* navInput = INavInput::Current();
    bool candidateFace = false;
    if (navInput != nullptr) {
        // Filled first, since the answer below concerns the faces gathered for this position.
        navInput->PopulateCandidateFacesForTapPosition(ScreenPoint(touch.position));
        candidateFace = navInput->HasCandidateFaces();
    }
    ITouchDriver* tapDriver = RayCastTouch(touch, touch.position, true);
    if (tapDriver == nullptr && !candidateFace) {
        AssignTouchInWorld(touch, touch.position);
        return;
    }
    TouchTapDriver* recogniser = GetTapDriverForFingerId(touch.fingerId);
    touch.AssignDriver(recogniser);
    if (recogniser != nullptr) recogniser->TouchBegan(touch);
}

void TouchInput::OnTouchStationary(GameTouch& touch) {
    ITouchDriver* owner = touch.GetDriver();
    if (owner == nullptr) return;
    if (owner->Enabled()) {
        owner->TouchStationary(touch);
    } else {
        // A driver disabled in mid-touch gets its end now, and later phases find no owner.
        owner->TouchEnded(touch);
        touch.AssignDriver(nullptr);
    }
}

void TouchInput::OnTouchMoved(GameTouch& touch) {
    ITouchDriver* owner = touch.GetDriver();
    if (owner != nullptr && dynamic_cast<TouchBlocker*>(owner) == nullptr) {
        if (owner->Enabled()) {
            owner->TouchMoved(touch);
        } else {
            owner->TouchEnded(touch);
            touch.AssignDriver(nullptr);
        }
        return;
    }
    // Each move searches again until a driver is found. A blocker that is still nearest gets the
    // touch back; without the flag it keeps the touch and moves go nowhere.
    if (interactionOnMove) AssignTouchInWorld(touch, touch.position);
}

// With the recogniser as owner, this may fire the tap and come back through OnTap. Between the
// lifts of a multi-tap the record is unowned while the recogniser still watches it.
void TouchInput::OnTouchEnded(GameTouch& touch) {
    ITouchDriver* owner = touch.GetDriver();
    if (owner != nullptr) owner->TouchEnded(touch);
    touch.AssignDriver(nullptr);
}

void TouchInput::OnTap(GameTouch& touch) {
    touch.AssignDriver(nullptr);
    touch.isTap = true;
    // The search uses the landing point, so drift before the lift does not change what was tapped.
    if (ITouchDriver* driver = RayCastTouch(touch, touch.startPosition, true)) {
        driver->OnTap(touch);
        return;
    }
    if (INavInput* navInput = INavInput::Current()) navInput->OnTap(touch);
}

void TouchInput::OnTapRejected(GameTouch& touch) {
    // A multi-tap that times out between touches: the finger is up and its end was routed already, so
    // a driver given the touch now would never hear it end. Nobody takes it.
    if (touch.phase == TouchPhase::Ended && touch.GetDriver() == nullptr) return;
    // A driver found here gets TouchBegan late. After a timeout the current phase is routed to it
    // in the same frame; after a rejected move, that move is spent and its first TouchMoved comes
    // in a later frame.
    AssignTouchInWorld(touch, touch.startPosition);
}

// Goes over the records themselves, not the frame's queue, so a finger with no event this frame is
// ended too.
void TouchInput::EndAllTouches() {
    for (auto& record : _touches)
        if (record) OnTouchEnded(*record);
}
