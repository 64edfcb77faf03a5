#pragma once
// The UI toolkit's event system under the names the shared library and the touch router use: the
// over-UI test per pointer, the UI ray cast, and pointer events sent up an object's hierarchy. The
// engine's EventSystem is the implementation; a test may stand in for it by overriding its virtual
// operations. With none current, nothing is over UI and no UI object can be hit.

#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"

namespace TavikCommon {

using UIRaycastResult = engine::RaycastResult;
using UIPointerButton = engine::PointerButton;
using UIPointerEvent = engine::PointerEventType;
using UIPointerEventData = engine::PointerEventData;
using UIEventSystem = engine::EventSystem;

}  // namespace TavikCommon
