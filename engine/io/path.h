#pragma once
// Path text helpers. Paths use "/" everywhere; nothing here touches the disk except IsInside and
// SafeCombine, which resolve symbolic links of the parts that exist.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Path {
  public:
    static constexpr char kSeparator = '/';

    /// Joins with one "/"; an absolute right side replaces the left, an empty side is skipped.
    static std::string Combine(std::string_view left, std::string_view right);
    template <typename... Rest>
    static std::string Combine(std::string_view left, std::string_view right, std::string_view next,
                               Rest&&... rest) {
        return Combine(Combine(left, right), next, std::forward<Rest>(rest)...);
    }

    /// The last part ("b.json" of "a/b.json"); empty for a path ending in "/".
    static std::string GetFileName(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
    /// The extension with its dot (".json"), or empty.
    static std::string GetExtension(std::string_view path);
    /// Everything before the last "/" (without it); empty when there is none; "/" for a file at the root.
    static std::string GetDirectoryName(std::string_view path);
    static bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == kSeparator; }

    /// True when path names something strictly below folder (the folder itself is not inside).
    /// Both are made absolute, ".." is resolved and links of existing parts are followed.
    static bool IsInside(std::string_view folder, std::string_view path);
    /// folder + relative for a relative path that came from outside input (a file, a server, a player).
    /// Refuses, with one error line, an absolute path, a NUL byte, or one whose ".." parts leave the folder.
    static std::optional<std::string> SafeCombine(std::string_view folder, std::string_view relative);
};

}  // namespace engine
