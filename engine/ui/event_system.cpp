/*
 * Turns mouse and touch input into press, drag, release and click events on UI objects. Each frame
 * Update brings the canvases up to date, then moves every active pointer, casts it against the
 * graphics and passes it to ProcessPress, ProcessDrag or ProcessRelease. These share one
 * PointerEventData per pointer id, which carries the pressed object, the drag target and the click
 * history from frame to frame. Cast must come before them, since they read the object under the
 * pointer from its result. The mouse has id -1 and is read only while there are no touches.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/detail/canvas_walk.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {

// Shared by all event systems. The two vectors are scratch space that RaycastAll refills and keep
// their capacity between casts, so a graphic's Raycast must not start another RaycastAll.
struct State {
    Ref<EventSystem> current;
    std::vector<Canvas*> roots;
    /// Hits in draw order (back to front) before they are handed out front first.
    std::vector<RaycastResult> hits;
};

State& S() {
    static State state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Registered on first use only; a reset drops the current system, while the scratch
        // vectors need no reset.
        Engine::AddResetHook([] { S().current = {}; });
    }
    return state;
}

}  // namespace

EventSystem::EventSystem() {
    _results.reserve(kMaxRaycastResults);
    _overResults.reserve(kMaxRaycastResults);
    _pointers.reserve(10);
    _seen.reserve(10);
}

EventSystem* EventSystem::current() {
    return S().current.Get();
}

void EventSystem::OnEnable() {
    // The system enabled last becomes the current one.
    S().current = Ref<EventSystem>(this);
}

void EventSystem::OnDisable() {
    auto& s = S();
    // An older system going away must not clear a newer one that has taken its place.
    if (s.current.Get() == this) s.current = {};
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (_selected.Get() == selected) return;
    if (GameObject* old = _selected.Get())
        for (Component* c : old->components())
            if (auto* h = dynamic_cast<IDeselectHandler*>(c)) h->OnDeselect();
    // Stored between the two rounds: OnDeselect runs while the old object is still recorded as
    // selected, OnSelect once the new one is.
    _selected = selected;
    if (selected != nullptr)
        for (Component* c : selected->components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c)) h->OnSelect();
}

// Appends to results without clearing them, and the size limit counts what is already there, so
// callers clear the vector first.
void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    auto& s = S();
    detail::CollectDrawRoots(s.roots);
    s.hits.clear();
    int depth = 0;
    int order = 0;
    auto visit = [&](const detail::GraphicVisit& v) {
        Graphic* g = v.graphic;
        // Counted before any test below, so each visited graphic gets a depth, hit or not, and the
        // numbers run on from one canvas to the next.
        g->_depth = depth++;
        if (!g->raycastTarget || !v.blocksRaycasts) return;
        if (const CanvasRenderer* cr = g->canvasRenderer(); cr != nullptr && cr->cull) return;
        const RectTransform* rt = g->rectTransform();
        if (rt == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(*rt, pointer.position))
            return;
        // A graphic that is not a MaskableGraphic is held to the clip too; only a maskable one can
        // opt out, by its flag.
        const auto* maskable = dynamic_cast<const MaskableGraphic*>(g);
        if (v.clipped && (maskable == nullptr || maskable->maskable) && !v.clip.Contains(pointer.position))
            return;
        if (!g->Raycast(pointer.position)) return;
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.depth = g->_depth;
        hit.sortingOrder = order;
        hit.screenPosition = pointer.position;
        s.hits.push_back(hit);
    };
    for (std::size_t i = 0; i < s.roots.size(); ++i) {
        // The visitor reads order by reference, so it has to be set before this root is walked.
        order = s.roots[i]->sortingOrder;
        detail::WalkCanvas(s.roots[i], visit);
    }
    // Drawn last is in front.
    for (auto it = s.hits.rbegin(); it != s.hits.rend() && results.size() < kMaxRaycastResults; ++it)
        results.push_back(*it);
}

bool EventSystem::IsPointerOverGameObject(std::int32_t pointerId) {
    PointerEventData probe;
    probe.pointerId = pointerId;
    bool found = false;
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) {
            probe.position = t.position;
            found = true;
        }
    // The mouse position comes straight from the input, so this works before any mouse button has
    // created a pointer record. An unknown finger id returns false.
    if (!found && pointerId == -1) {
        const Vector3 mouse = Input::mousePosition();
        probe.position = {mouse.x, mouse.y};
        found = true;
    }
    if (!found) return false;
    // A buffer of its own leaves the results of the last Cast untouched.
    _overResults.clear();
    RaycastAll(probe, _overResults);
    return !_overResults.empty();
}

GameObject* EventSystem::ExecuteHierarchy(GameObject* target, PointerEventData& pointer,
                                          PointerEventType event) {
    return ExecuteEvents::ExecuteHierarchy(target, pointer, event);
}

GameObject* EventSystem::GetEventHandler(GameObject* target, PointerEventType event) {
    return ExecuteEvents::GetEventHandler(target, event);
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (const PointerEventData& p : _pointers)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

PointerEventData& EventSystem::PointerFor(int pointerId) {
    for (PointerEventData& p : _pointers)
        if (p.pointerId == pointerId) return p;
    // Growing past the reserved ten moves the records, so a reference or pointer obtained earlier
    // must not be kept across this call.
    PointerEventData& p = _pointers.emplace_back();
    p.pointerId = pointerId;
    return p;
}

void EventSystem::Cast(PointerEventData& pointer) {
    _results.clear();
    RaycastAll(pointer, _results);
    // Emptied first, so a cast that hits nothing does not leave the previous object under the
    // pointer.
    pointer.pointerCurrentRaycast = {};
    for (const RaycastResult& r : _results)
        if (r.isValid()) {
            pointer.pointerCurrentRaycast = r;
            break;
        }
}

void EventSystem::ProcessPress(PointerEventData& p) {
    p.eligibleForClick = true;
    p.delta = Vector2::zero;
    p.dragging = false;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    GameObject* over = p.pointerCurrentRaycast.gameObject.Get();
    // A press elsewhere than on the selected control deselects it.
    if (ExecuteEvents::GetSelectHandler(over) != _selected.Get()) SetSelectedGameObject(nullptr);
    GameObject* pressed = ExecuteHierarchy(over, p, PointerEventType::PointerDown);
    // With no handler for the press itself, the object that would take the click counts as
    // pressed, so a click-only control still works.
    if (pressed == nullptr) pressed = GetEventHandler(over, PointerEventType::Click);
    const float now = Time::unscaledTime();
    // Quick presses on the same object count 1, 2, 3, each timed from the press before it.
    // Unscaled time keeps this independent of the game's time scale.
    if (pressed != nullptr && pressed == p.lastPress.Get() &&
        now - p.clickTime < PointerEventData::kMultiClickTime)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    // The drag target is settled at the press and stays the same wherever the pointer moves.
    p.pointerDrag = GetEventHandler(over, PointerEventType::Drag);
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.Get();
    if (drag == nullptr) return;
    const bool moving = p.delta.x != 0.0f || p.delta.y != 0.0f;
    if (!moving) return;
    if (!p.dragging) {
        const Vector2 d = p.position - p.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squares are compared to avoid a root, measuring from the press point and not the last
        // frame: with a threshold of 10, an offset of (6, 8) gives 36 + 64 = 100 and starts the
        // drag.
        if (d.x * d.x + d.y * d.y >= threshold * threshold) {
            ExecuteEvents::Execute(drag, p, PointerEventType::BeginDrag);
            p.dragging = true;
        }
    }
    if (!p.dragging) return;
    // Clearing pointerPress makes this happen once per drag. When the pressed object is also the
    // drag target it keeps its press and can still be clicked on release.
    if (GameObject* press = p.pointerPress.Get(); press != nullptr && press != drag) {
        // The drag takes the pointer over from the pressed control: no click for it.
        ExecuteEvents::Execute(press, p, PointerEventType::PointerUp);
        p.eligibleForClick = false;
        p.pointerPress = {};
        p.rawPointerPress = {};
    }
    // Read again, since the handlers called above may have destroyed the target.
    if (p.pointerDrag) ExecuteEvents::Execute(p.pointerDrag.Get(), p, PointerEventType::Drag);
}

void EventSystem::ProcessRelease(PointerEventData& p, bool canceled) {
    GameObject* press = p.pointerPress.Get();
    if (press != nullptr) ExecuteEvents::Execute(press, p, PointerEventType::PointerUp);
    GameObject* upHandler =
        GetEventHandler(p.pointerCurrentRaycast.gameObject.Get(), PointerEventType::Click);
    // The object that would take a click under the pointer must be the pressed one, so sliding off
    // a button before letting go gives no click.
    if (!canceled && press != nullptr && p.pointerPress.Get() == upHandler && p.eligibleForClick)
        ExecuteEvents::Execute(press, p, PointerEventType::Click);
    // Remembered for the click count of the next press; when a drag took the press away, the
    // earlier entry stays.
    if (p.pointerPress) p.lastPress = p.pointerPress;
    p.eligibleForClick = false;
    p.pointerPress = {};
    p.rawPointerPress = {};
    // EndDrag comes after PointerUp and Click, and only if the movement had passed the threshold.
    if (p.dragging && p.pointerDrag)
        ExecuteEvents::Execute(p.pointerDrag.Get(), p, PointerEventType::EndDrag);
    p.dragging = false;
    p.pointerDrag = {};
}

void EventSystem::ProcessMouse() {
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    // Without a button in play nothing is cast and the stored position is not updated.
    if (!down && !up && !held) return;
    PointerEventData& p = PointerFor(-1);
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    // The stored position may be old at a press, and a difference from it would look like a sudden
    // jump.
    p.delta = down ? Vector2::zero : position - p.position;
    p.position = position;
    p.button = PointerButton::Left;
    Cast(p);
    // These are separate tests, so a press and release within one frame still run in order and
    // give a click.
    if (down) ProcessPress(p);
    if (held) ProcessDrag(p);
    if (up) ProcessRelease(p, false);
}

void EventSystem::Update() {
    // Done before any cast, so the hits are tested against up-to-date canvases.
    Canvas::ForceUpdateCanvases();
    const auto touches = Input::touches();
    if (touches.empty()) {
        ProcessMouse();
        return;
    }
    // Gathers the finger ids of this frame; the last loop releases, as cancelled, any pressed or
    // dragging finger missing from it. The mouse's -1 is left out there.
    _seen.clear();
    for (const Touch& t : touches) {
        _seen.push_back(t.fingerId);
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        PointerEventData& p = PointerFor(t.fingerId);
        p.delta = pressed ? Vector2::zero : t.position - p.position;
        p.position = t.position;
        p.button = PointerButton::Left;
        Cast(p);
        if (pressed) ProcessPress(p);
        // A lifted finger goes straight to the release, so its last movement sends no Drag event.
        if (released)
            ProcessRelease(p, t.phase == TouchPhase::Canceled);
        else
            ProcessDrag(p);
    }
    // Fingers that went up keep their click history; pointers of fingers no longer down are cleared of
    // their press (a finger lifted between frames is not left pressing).
    for (PointerEventData& p : _pointers)
        if (p.pointerId >= 0 && std::find(_seen.begin(), _seen.end(), p.pointerId) == _seen.end() &&
            (p.pointerPress || p.dragging))
            ProcessRelease(p, true);
}

void EventSystem::RegisterType(TypeBuilder<EventSystem>& builder) {
    builder.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Method("SetSelectedGameObject", &EventSystem::SetSelectedGameObject, {"selected"});
}

}  // namespace engine
