#pragma once
// PirskUtil: the wrapper's logger. Lines go to the publisher's Android logging class ("d" with the tag
// "PIRSK Tavik") when that class is there, which is only on Android; elsewhere each line is replaced by
// "Android Logger is null!" on the engine's error log, so a desktop run shows an error per line.
//
// Safe from any thread: the library's thread writes through it (the bridge and the engine log are both
// thread-safe). Callers mask secrets before they log.

#include <string>
#include <string_view>

namespace Pirsk {

class PirskUtil {
  public:
    static constexpr const char* TavikTag = "PIRSK Tavik";
    static constexpr const char* kLoggerClass = "com.dravel.pirsk.tools.Logger";

    static void Log(std::string_view msg);
    /// Whether the Android logging class is bound (running on Android with the class present).
    static bool HasAndroidLog();
};

}  // namespace Pirsk
