/*
 * Finishes whatever the log type is, so a node whose text is not written still lets its branch go
 * on.
 */
#include "game/logic/nodes/debug_log.h"

#include "engine/reflect/type_builder.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void DebugLog::OnExecute() {
    if (logType == LogType::Error) D::Error("DebugLog: " + log);
    Finish();
}

void DebugLog::RegisterType(engine::TypeBuilder<DebugLog>& builder) {
    builder.Field("log", &DebugLog::log).Field("logType", &DebugLog::logType);
}

}  // namespace GameLogic
