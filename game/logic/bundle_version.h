#pragma once
// BundleVersion: an app version of two to four dot-separated non-negative integers (major, minor,
// build, revision), as the resume file stores it. Versions compare part by part from major to
// revision; a missing part counts below 0, so 1.2 is older than 1.2.0.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace GameLogic {

class BundleVersion {
  public:
    /// None for anything else: letters, signs, blanks, empty parts, fewer than two or more than four
    /// parts, or a part past the 32-bit integer range.
    static std::optional<BundleVersion> Parse(std::string_view text);

    /// The part at the index, or -1 when the version has fewer parts.
    std::int64_t Part(int index) const { return _parts[static_cast<std::size_t>(index)]; }

    auto operator<=>(const BundleVersion&) const = default;

  private:
    std::array<std::int64_t, 4> _parts{-1, -1, -1, -1};
};

}  // namespace GameLogic
