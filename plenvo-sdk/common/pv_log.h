#pragma once
// PvLog: the SDK layer's log, over the engine's thread-safe log, so that the service's threads may log
// too (never through the game's logger, whose buffer is the main thread's). Log and LogF write
// information lines; Error is for the layer's own faults (an answer that cannot be used, a call from
// the wrong thread).

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace Plenvo::Games {

class PvLog {
  public:
    static void Log(std::string_view message);
    /// Composite format: "{0}", "{1}" ... replaced by the arguments' texts; "{{" and "}}" are braces.
    template <class... Args>
    static void LogF(std::string_view format, const Args&... args) {
        Log(Format(format, {Text(args)...}));
    }
    static void Error(std::string_view message);

    /// A player id as the log may show it: a short digest, the same for the same id ("#1f0e33a2"), so
    /// that logs can still be followed without naming the player. Empty for an empty id.
    static std::string IdDigest(std::string_view id);

    static std::string Format(std::string_view format, std::initializer_list<std::string> arguments);
    /// A value's text as the service's SDK writes it: bools as "True" and "False".
    static std::string Text(std::string_view text) { return std::string(text); }
    static std::string Text(const std::string& text) { return text; }
    static std::string Text(const char* text) { return text != nullptr ? text : "Null"; }
    static std::string Text(bool value) { return value ? "True" : "False"; }
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) static std::string Text(N value) {
        return std::to_string(value);
    }
};

}  // namespace Plenvo::Games
