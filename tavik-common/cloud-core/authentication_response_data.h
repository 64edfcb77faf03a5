#pragma once
// AuthenticationResponseData: what a sign-in answers.

#include <string>

#include "tavik-common/cloud-core/cloud_constant.h"

namespace TavikCommon::Cloud::Core {

struct AuthenticationResponseData {
    std::string accountId;
    CloudConstant::AuthenticationStatusCode platformResultCode =
        CloudConstant::AuthenticationStatusCode::Unknown;
    std::string errorMessage;
    /// The account signed in before this one; empty when the account did not change.
    std::string previousAccountId;

    AuthenticationResponseData() = default;
    explicit AuthenticationResponseData(std::string id) : accountId(std::move(id)) {}
    AuthenticationResponseData(std::string id, CloudConstant::AuthenticationStatusCode code,
                               std::string error, std::string previous)
        : accountId(std::move(id)),
          platformResultCode(code),
          errorMessage(std::move(error)),
          previousAccountId(std::move(previous)) {}
};

}  // namespace TavikCommon::Cloud::Core
