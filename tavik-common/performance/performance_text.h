#pragma once
// The number forms of the performance reports.

#include <string>

namespace TavikCommon::PerformanceText {

/// Two decimals as the "0.00" pattern gives them: the float's shortest decimal form rounded half away
/// from zero (3.125 reads "3.13", 2.675f reads "2.68"); -0 and values that round to zero read "0.00".
std::string TwoDecimals(float value);

}  // namespace TavikCommon::PerformanceText
