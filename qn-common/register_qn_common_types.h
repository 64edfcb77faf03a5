#pragma once
// Registers the product-line package's types that scene data names (the landscape cursor and the UI
// pieces it draws with). Call after the registry is reset (tests: after the TestWorld is made).

namespace QNCommon {

inline constexpr const char* kQNCommonModule = "qn_common";

/// Safe to call again: types already registered are left alone.
void RegisterQNCommonTypes();

}  // namespace QNCommon
