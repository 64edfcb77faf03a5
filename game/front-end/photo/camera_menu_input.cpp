/*
 * Turns the engine's touches into calls on a touch driver, which here is the pan controller found
 * on the current camera. Update copies each accepted touch into the record for its finger id,
 * gathers the records not held back by other UI, then dispatches them by phase. A record remembers
 * its driver between frames, so a gesture stays with whoever took it until it ends or that driver
 * is disabled.
 */
#include "game/front-end/photo/camera_menu_input.h"

#include "engine/camera/camera.h"
#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/event_system.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/camera_service.h"

void CameraMenuInput::Awake() {
    for (int id = 0; id < MAX_FINGERS_TO_UPDATE; ++id) {
        _touches[static_cast<std::size_t>(id)] = GameTouch(id);
        _touches[static_cast<std::size_t>(id)].phase = engine::TouchPhase::Ended;
    }
    _currFrameTouches.reserve(MAX_FINGERS_TO_UPDATE);
}

GameTouch& CameraMenuInput::GetTouchForFingerId(int id) {
    VARROW_ASSERT(id >= 0 && id < MAX_FINGERS_TO_UPDATE, "finger id out of range");
    return _touches[static_cast<std::size_t>(id)];
}

// Being over UI is not enough to block a touch: some object other than inputUIPanel must also be
// selected. With nothing selected, the touch goes through.
bool CameraMenuInput::IsOverOtherUI(int fingerId) const {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr || !events->IsPointerOverGameObject(fingerId)) return false;
    const engine::GameObject* selected = events->currentSelectedGameObject();
    return selected != nullptr && selected != inputUIPanel.Get();
}

// The driver is told first, while the record still names it as owner. Clearing the owner
// afterwards makes a second call on the same record do nothing.
void CameraMenuInput::EndThroughDriver(GameTouch& touch) {
    // A record may have no owner (a touch the pan controller never took): nothing to end then.
    if (ITouchDriver* driver = touch.GetDriver()) driver->TouchEnded(touch);
    touch.AssignDriver(nullptr);
}

void CameraMenuInput::OnTouchBegan(GameTouch& touch) {
    CameraPanController* pan = _panController.Get();
    if (pan != nullptr && pan->Enabled()) touch.AssignDriver(pan);
    if (ITouchDriver* driver = touch.GetDriver()) driver->TouchBegan(touch);
}

void CameraMenuInput::Update() {
    // The lookup repeats each frame until a current camera carrying the controller turns up, so
    // touches read before then find no driver to take them.
    if (!_panController && CameraService::IsValid()) {
        if (engine::Camera* camera = CameraService::Instance()->GetCurrentCamera())
            _panController =
                engine::Ref<CameraPanController>(camera->gameObject()->GetComponent<CameraPanController>());
    }

    const int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        // The id indexes _touches, so a finger with id 2 is skipped even when it is the only one
        // down.
        if (touch.fingerId < 0 || touch.fingerId >= MAX_FINGERS_TO_UPDATE) continue;
        GameTouch& record = _touches[static_cast<std::size_t>(touch.fingerId)];
        // The record is refreshed before the UI check, so it follows the finger even in frames
        // when the touch is not dispatched.
        record.InstantiateWithTouch(touch);
        if (IsOverOtherUI(touch.fingerId)) continue;
        if (_currFrameTouches.size() < MAX_FINGERS_TO_UPDATE) _currFrameTouches.push_back(&record);
    }

    for (GameTouch* touch : _currFrameTouches) {
        ITouchDriver* driver = touch->GetDriver();
        switch (touch->phase) {
            case engine::TouchPhase::Began:
                OnTouchBegan(*touch);
                break;
            case engine::TouchPhase::Moved:
                if (driver != nullptr) {
                    if (driver->Enabled())
                        driver->TouchMoved(*touch);
                    else
                        EndThroughDriver(*touch);
                } else if (interactionOnMove) {
                    // This lets a finger whose start was not taken, for instance because it began
                    // over other UI, join in once it moves.
                    OnTouchBegan(*touch);
                }
                break;
            case engine::TouchPhase::Stationary:
                if (driver != nullptr) {
                    if (driver->Enabled())
                        driver->TouchStationary(*touch);
                    else
                        EndThroughDriver(*touch);
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                EndThroughDriver(*touch);
                break;
        }
    }
    _currFrameTouches.clear();
}

void CameraMenuInput::EndAllTouches() {
    for (GameTouch& touch : _touches) EndThroughDriver(touch);
}

void CameraMenuInput::PopulateGameTouchFromMouse(GameTouch& touch, int mBtnId) {
    const bool down = engine::Input::GetMouseButtonDown(mBtnId);
    const bool up = engine::Input::GetMouseButtonUp(mBtnId);
    // With the button neither held nor just released, the record keeps its previous contents.
    // Otherwise a press gives Began, even if the release falls in the same frame, a release alone
    // gives Ended, and a held button gives Moved whether or not the mouse moved.
    if (!engine::Input::GetMouseButton(mBtnId) && !up) return;
    const engine::TouchPhase phase =
        down ? engine::TouchPhase::Began : (up ? engine::TouchPhase::Ended : engine::TouchPhase::Moved);
    const engine::Vector3 mouse = engine::Input::mousePosition();
    touch.InstantiateWithPosition(engine::Vector2(mouse.x, mouse.y), phase);
}

void CameraMenuInput::RegisterType(engine::TypeBuilder<CameraMenuInput>& builder) {
    builder.Field("inputUIPanel", &CameraMenuInput::inputUIPanel)
        .Field("interactionOnMove", &CameraMenuInput::interactionOnMove);
}
