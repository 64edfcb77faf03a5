/*
 * Keeps one process-wide map from type to order; setting a type again overwrites its order, and
 * looking up an unlisted type gives 0 without adding an entry.
 */
#include "engine/core/execution_order.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<std::type_index, int>& Table() {
    static std::unordered_map<std::type_index, int> table;
    return table;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) {
    Table()[type] = order;
}

int ExecutionOrder::Get(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? 0 : it->second;
}

void ExecutionOrder::Reset() {
    Table().clear();
}

}  // namespace engine
