#pragma once
// ExecuteEvents: sending a pointer event to an object's handlers, and finding the object that handles
// an event from a target up its ancestors.

#include "engine/ui/pointer_event_data.h"

namespace engine {

class GameObject;

class ExecuteEvents {
  public:
    /// Sends the event to every enabled handler on the object itself; true when one took it.
    static bool Execute(GameObject* target, PointerEventData& data, PointerEventType type);
    /// Whether an enabled component of the object handles the event.
    static bool CanHandle(const GameObject* target, PointerEventType type);
    /// The first object from target upwards that handles the event, or null.
    static GameObject* GetEventHandler(GameObject* target, PointerEventType type);
    /// Sends the event to that object; returns it (null when none handles it).
    static GameObject* ExecuteHierarchy(GameObject* target, PointerEventData& data, PointerEventType type);
    /// The first object from target upwards with an enabled select handler, or null.
    static GameObject* GetSelectHandler(GameObject* target);
};

}  // namespace engine
