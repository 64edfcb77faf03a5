/*
 * Holds one shared start routine and four Apply() overrides that differ only in the service they
 * switch. OnExecute() lets Apply() do the work, then either finishes or reports the service name
 * that Apply() left behind.
 */
#include "game/logic/nodes/input_switch_nodes.h"

#include "engine/reflect/type_builder.h"
#include "game/foundation/input/input_service.h"
#include "game/front-end/host/ui_service.h"
#include "game/world/nav/nav_input.h"
#include "qn-common/Cursor/qn_cursor.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void InputSwitchNode::OnExecute() {
    // Apply() points this at a string literal, so the name stays valid after the call returns.
    const char* missing = "";
    if (!Apply(missing)) {
        D::Error("Sequencer", info(), ": the scene has no", missing, this);
        status = Status::Error;
        return;
    }
    Finish();
}

// With enable false, the label Cursor and the pair Show and Hide give Cursor "Hide".
std::string InputSwitchNode::Quoted(const char* label, const char* on, const char* off) const {
    return std::string(label) + " \"" + (enable ? on : off) + "\"";
}

bool NavInputNode::Apply(const char*& missing) {
    NavInput* nav = NavInput::Instance();
    // The name is set before the check, so it is already in place when the early return reports
    // failure.
    missing = "NavInput";
    if (nav == nullptr) return false;
    if (enable)
        nav->EnableNavInput();
    else
        nav->DisableNavInput();
    return true;
}

bool TouchInputNode::Apply(const char*& missing) {
    missing = "InputService";
    // Instance() is called only after IsValid() has said yes.
    if (!InputService::IsValid()) return false;
    if (enable)
        InputService::Instance()->Enable();
    else
        InputService::Instance()->Disable();
    return true;
}

bool UIInputNode::Apply(const char*& missing) {
    UIService* host = UIService::Instance();
    missing = "UIService";
    if (host == nullptr) return false;
    if (enable)
        host->EnableInput();
    else
        host->DisableInput();
    return true;
}

bool ToggleCursorNode::Apply(const char*& missing) {
    missing = "QNCursor";
    if (!QNCommon::QNCursor::IsValid()) return false;
    if (enable)
        QNCommon::QNCursor::Instance()->ShowCursor();
    else
        QNCommon::QNCursor::Instance()->HideCursor();
    return true;
}

void InputSwitchNode::RegisterType(engine::TypeBuilder<InputSwitchNode>& builder) {
    // The subclasses add no fields, so this one registration covers all the data they have.
    builder.Field("enable", &InputSwitchNode::enable);
}

}  // namespace GameLogic
