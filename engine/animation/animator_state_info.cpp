/*
 * Matches a state report to a name by hash; hash 0 matches nothing.
 */
#include "engine/animation/animator_state_info.h"

#include "engine/animation/state_hash.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return shortNameHash != 0 && StateHash::Compute(name) == shortNameHash;
}

}  // namespace engine
