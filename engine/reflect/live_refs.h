#pragma once
// LiveRefs: the reference form of records passed by value inside the running process (method arguments
// and results, which travel as their fields' JSON). A live object is written as {"ref": N}, N naming its
// slot in the object table and the slot's generation, and read back only while that same object lives;
// any other object (a destroyed one, one now in a reused slot) reads as null. Never stored: the numbers
// mean nothing to another run.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/reflect/ref_resolver.h"

namespace engine {

class LiveRefs final : public IRefResolver, public IRefWriter {
  public:
    /// Holds no state: one instance serves every caller.
    static LiveRefs& Instance();

    Object* ResolveLocal(std::int64_t id, const TypeInfo* target) override;
    Object* ResolveAsset(std::string_view name, const TypeInfo* target) override { return nullptr; }
    nlohmann::ordered_json WriteRef(const Object& target, const TypeInfo* declared) override;
};

}  // namespace engine
