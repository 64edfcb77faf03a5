#pragma once
// The performance package's designer types: the results panels and the result records.

namespace TavikCommon {

void RegisterPerformanceTypes();

}  // namespace TavikCommon
