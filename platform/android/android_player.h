#pragma once
// The engine's Android player class as the bridge knows it: its static field "currentActivity" holds
// the running activity, whose "getApplicationContext" gives the application context.

namespace platform::android {

inline constexpr const char* kPlayerClass = "com.varrow.engine.VarrowPlayer";
inline constexpr const char* kCurrentActivityField = "currentActivity";
inline constexpr const char* kActivityClass = "com.varrow.engine.VarrowPlayerActivity";
inline constexpr const char* kApplicationContextClass = "android.app.Application";

}  // namespace platform::android
