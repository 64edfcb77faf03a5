/*
 * Keeps one ordered map for the whole process, from which the static operations add, remove and
 * look up ids. Only a refused registration and a failed GetInstanceId log.
 */
#include "game/foundation/services/static_id_map.h"

#include <map>
#include <string>

#include "tavik-common/core/Console/d.h"

namespace {
// Built on the first call, so it is ready whichever operation runs first. The transparent
// std::less<> lets find and contains take a string_view without making a std::string.
std::map<std::string, std::int32_t, std::less<>>& staticIdToInstanceId() {
    static std::map<std::string, std::int32_t, std::less<>> map;
    return map;
}
}  // namespace

bool StaticIDMap::Register(std::string_view id, std::int32_t value) {
    // emplace leaves a present entry alone: after "node-1" is given 41, registering it with 42
    // returns false and 41 stays.
    const auto [entry, added] = staticIdToInstanceId().emplace(std::string(id), value);
    if (!added)
        D::Error("StaticID", "Register refused the id", id,
                 "because it is already registered; the first entry is kept.");
    return added;
}

void StaticIDMap::Deregister(std::string_view id) {
    auto& map = staticIdToInstanceId();
    if (const auto found = map.find(id); found != map.end()) map.erase(found);
}

bool StaticIDMap::ContainsStaticId(std::string_view id) {
    return staticIdToInstanceId().contains(id);
}

std::optional<std::int32_t> StaticIDMap::GetInstanceId(std::string_view id) {
    const auto& map = staticIdToInstanceId();
    const auto found = map.find(id);
    if (found == map.end()) {
        D::Error("StaticID", "GetInstanceId: the id", id, "is not registered.");
        return std::nullopt;
    }
    return found->second;
}

void StaticIDMap::Clear() {
    staticIdToInstanceId().clear();
}
