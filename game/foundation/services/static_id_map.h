#pragma once
// StaticIDMap: the process-wide table from static ids to engine instance ids, for tools and logic
// that go from an id to a live object. Changed only by its own operations. The values are 32-bit, as
// the table has always stored them; callers narrow the engine's wider instance ids.

#include <cstdint>
#include <optional>
#include <string_view>

class StaticIDMap {
  public:
    /// False, with an error line and the present entry kept, when the id is already registered.
    static bool Register(std::string_view id, std::int32_t value);
    /// Removes the id when present.
    static void Deregister(std::string_view id);
    static bool ContainsStaticId(std::string_view id);
    /// Nothing, with an error line, for an absent id.
    static std::optional<std::int32_t> GetInstanceId(std::string_view id);
    static void Clear();
};
