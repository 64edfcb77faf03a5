#pragma once
// ResultCode: the outcome of every operation of the cloud-save library.

#include <cstdint>

namespace TavikCommon::Cloud::Core {

enum class ResultCode : std::int32_t {
    Success = 0,
    SuccessWithConflict = 1,
    Failure = 2,
    FailureItemNotInCloud = 3,
    FailureNoNetwork = 4,
    FailureItemNotInLocal = 5,
    FailureServerReturnNoBinary = 6,
    FailureNotEnoughCloudStorage = 7,
    FailureExceededUploadLimit = 8,
    FailureSlotIdNameInvalid = 9,
    FailureSlotSizeExceeded = 10,
};

}  // namespace TavikCommon::Cloud::Core
