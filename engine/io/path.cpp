#include "engine/io/path.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Absolute, links of existing parts followed, ".." folded, split into parts without trailing empties.
std::vector<fs::path> ResolvedParts(std::string_view text) {
    std::error_code ec;
    fs::path path(text);
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    if (ec) resolved = absolute;
    resolved = resolved.lexically_normal();
    std::vector<fs::path> parts;
    for (const auto& part : resolved)
        if (!part.empty()) parts.push_back(part);
    return parts;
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
    const auto folderParts = ResolvedParts(folder);
    const auto pathParts = ResolvedParts(path);
    if (pathParts.size() <= folderParts.size()) return false;
    for (std::size_t i = 0; i < folderParts.size(); ++i)
        if (folderParts[i] != pathParts[i]) return false;
    return true;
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
