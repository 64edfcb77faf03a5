#pragma once
// ResultCodeUtils: the library's one success rule.

#include <cstdint>

#include "tavik-common/cloud-core/result_code.h"

namespace TavikCommon::Cloud::Core {

class ResultCodeUtils {
  public:
    /// Success and SuccessWithConflict; an unsigned compare, so a value outside the enumeration is a failure.
    static bool IsSuccess(ResultCode code) { return static_cast<std::uint32_t>(code) < 2u; }
};

}  // namespace TavikCommon::Cloud::Core
