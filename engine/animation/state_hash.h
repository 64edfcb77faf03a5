#pragma once
// StateHash: the animator's name hash (states, parameters, layers). FNV-1a over the UTF-8 bytes, so a
// name hashes the same in every run and on every machine; every name hashed through Of() is kept in a
// process-wide hash-to-name table, which lives for the process (resets keep it, hashes never change).

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class StateHash {
  public:
    /// The hash of a name, recorded in the hash-to-name table. A second name with the same hash is an
    /// error line; the table keeps the first.
    static int Of(std::string_view name);
    /// The hash alone, without touching the table (for lookups in hot paths).
    static int Compute(std::string_view name);
    /// The name recorded for a hash; empty when none was.
    static std::string NameOf(int hash);
};

}  // namespace engine
