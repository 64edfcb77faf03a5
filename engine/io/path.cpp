#include "engine/io/path.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// "." and ".." folded and repeated or trailing separators dropped, by the text alone: "/a/./b/../c/" ->
// "/a/c". The path is absolute; ".." at the root stays at the root.
std::string LexicallyNormal(std::string_view absolute) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < absolute.size()) {
        const auto slash = absolute.find(Path::kSeparator, at);
        const auto end = slash == std::string_view::npos ? absolute.size() : slash;
        const std::string_view part = absolute.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out;
    for (const std::string_view part : parts) out.append(1, Path::kSeparator).append(part);
    return out.empty() ? std::string(1, Path::kSeparator) : out;
}

// Absolute, links of the existing leading part followed, "." and ".." folded. The existing part is
// resolved by the system in one call, so ".." after a link goes where the link leads, as the system
// would open it; the rest, which does not exist yet, is folded as text.
std::string Resolved(std::string_view text) {
    std::string absolute;
    if (Path::IsAbsolute(text)) {
        absolute = text;
    } else {
        char cwd[PATH_MAX];
        absolute = Path::Combine(::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/", text);
    }
    std::string head = absolute;
    std::string tail;
    char resolved[PATH_MAX];
    while (::realpath(head.c_str(), resolved) == nullptr) {
        const auto slash = head.rfind(Path::kSeparator);
        if ((errno != ENOENT && errno != ENOTDIR) || slash == std::string::npos || head.size() == 1)
            return LexicallyNormal(absolute);  // unresolvable (a loop of links, no access): by the text
        tail.insert(0, head, slash, std::string::npos);
        head.resize(slash == 0 ? 1 : slash);
    }
    return LexicallyNormal(std::string(resolved) + tail);
}

}  // namespace

std::string Path::Combine(std::string_view left, std::string_view right) {
    if (right.empty()) return std::string(left);
    if (left.empty() || IsAbsolute(right)) return std::string(right);
    std::string out(left);
    if (out.back() != kSeparator) out.push_back(kSeparator);
    out.append(right);
    return out;
}

std::string Path::GetFileName(std::string_view path) {
    const auto slash = path.rfind(kSeparator);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Path::GetExtension(std::string_view path) {
    const std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return {};
    return name.substr(dot);
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
    std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::string Path::GetDirectoryName(std::string_view path) {
    const auto slash = path.rfind(kSeparator);
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return std::string(1, kSeparator);
    return std::string(path.substr(0, slash));
}

bool Path::IsInside(std::string_view folder, std::string_view path) {
    if (folder.empty() || path.empty()) return false;
    const std::string inner = Resolved(path);
    std::string outer = Resolved(folder);
    if (outer.back() != kSeparator)
        outer.push_back(kSeparator);  // whole parts only: "/a" holds "/a/b", not "/ab"
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0;
}

std::optional<std::string> Path::SafeCombine(std::string_view folder, std::string_view relative) {
    const char* reason = nullptr;
    if (relative.empty())
        reason = "it is empty";
    else if (IsAbsolute(relative))
        reason = "it is absolute";
    else if (relative.find('\0') != std::string_view::npos)
        reason = "it holds a NUL byte";
    std::string combined;
    if (reason == nullptr) {
        combined = Combine(folder, relative);
        if (!IsInside(folder, combined)) reason = "it leaves the folder";
    }
    if (reason != nullptr) {
        std::string message = "Path: refused '";
        message.append(relative.substr(0, relative.find('\0'))).append("' under '").append(folder);
        message.append("': ").append(reason);
        Log::Error(message);
        return std::nullopt;
    }
    return combined;
}

}  // namespace engine
