#include "game/foundation/game_execution_order.h"

#include "engine/core/execution_order.h"
#include "game/foundation/final_update_service.h"

namespace {

/// After NavService (default order 0): the final pass relinks the graph from the camera-space
/// positions that NavService's late step refreshed in the same frame.
constexpr int kFinalUpdateServiceOrder = 100;

}  // namespace

void ApplyGameExecutionOrder() { engine::ExecutionOrder::Set<FinalUpdateService>(kFinalUpdateServiceOrder); }
