#pragma once
// LocalMessageIOS: a local notification of the other platform. Only its phone-only operations take it,
// and those are not offered here; it exists so that the facade keeps the publisher's overloads.

#include <cstdint>
#include <string>

namespace Pirsk {

struct LocalMessageIOS {
    std::string alertBody;
    std::string alertAction;
    std::int64_t fireDate = 0;
    std::int32_t badge = 0;
};

}  // namespace Pirsk
