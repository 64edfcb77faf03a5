#pragma once
// EventSystem: turns the engine's input into UI events. Each frame it reads the touches (or, with no
// touch down, the mouse's left button) from Input, ray casts each pointer against the raycast-target
// graphics of the canvases, and sends pointer down, begin drag, drag, pointer up, end drag and click to
// the first handler at or above the object hit. A press on a handler of a control that is not a drag
// handler gives way to a drag that starts below it (the press gets its pointer up, and no click). So
// touches scripted into the input device, and the window's mouse, reach the UI as they reach the game.
//
// The enabled event system is current (the last one enabled). Ray casts, the over-UI test and the
// event dispatch are virtual, so tests may stand in for them.

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Graphic;
template <class T>
class TypeBuilder;

class EventSystem : public UIBehaviour {
  public:
    /// Room in a ray cast's result list: hits beyond it are dropped.
    static constexpr std::size_t kMaxRaycastResults = 50;

    /// Pixels a pointer moves from its press before a drag begins.
    int pixelDragThreshold = 10;

    EventSystem();

    /// The enabled event system (the last one enabled), or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    /// Deselects the old object and selects the new one (null selects nothing).
    void SetSelectedGameObject(GameObject* selected);

    /// Whether the pointer with this id (a finger id, or -1 for the mouse) is over a raycast-target
    /// graphic now; false for a pointer that is not down or present.
    virtual bool IsPointerOverGameObject(std::int32_t pointerId);
    /// Every object under the pointer's position, front first, appended to `results` (not emptied
    /// first) while it holds fewer than kMaxRaycastResults.
    virtual void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results);
    /// Sends the event to the first object from `target` up its ancestors that handles it; returns that
    /// object, or null when none does.
    virtual GameObject* ExecuteHierarchy(GameObject* target, PointerEventData& pointer,
                                         PointerEventType event);
    /// The first object from `target` up its ancestors that handles the event, or null.
    virtual GameObject* GetEventHandler(GameObject* target, PointerEventType event);

    /// The pointer record of a pointer that is down (null when none is).
    const PointerEventData* GetPointer(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void RegisterType(TypeBuilder<EventSystem>& builder);

  private:
    PointerEventData& PointerFor(int pointerId);
    void Cast(PointerEventData& pointer);
    void ProcessPress(PointerEventData& pointer);
    void ProcessDrag(PointerEventData& pointer);
    void ProcessRelease(PointerEventData& pointer, bool canceled);
    void ProcessMouse();

    std::vector<PointerEventData> _pointers;
    std::vector<int> _seen;
    std::vector<RaycastResult> _results;
    std::vector<RaycastResult> _overResults;
    Ref<GameObject> _selected;
};

}  // namespace engine
