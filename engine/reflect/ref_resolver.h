#pragma once
// How reference fields meet the files that hold them. A scene file names an object of the same file as
// {"ref": id} and a data asset as {"asset": "name"}; the loader that owns the id table and the asset
// store implements these, and the field reader and writer call them for every reference field.
// Without them reference fields are neither read nor written.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/reflect/field_type.h"

namespace engine {

class Object;
class TypeInfo;

class IRefResolver {
  public:
    virtual ~IRefResolver() = default;
    /// The object with this file-local id, or null when the file has none. `target` is the field's
    /// declared type, so a resolver may hand out a fitting component of a named object.
    virtual Object* ResolveLocal(std::int64_t id, const TypeInfo* target) = 0;
    /// The asset of that name and type, or null when there is none.
    virtual Object* ResolveAsset(std::string_view name, const TypeInfo* target) = 0;
    /// What the field reader asks: as ResolveAsset, where `accepts` is the field's C++ type, which holds
    /// also when `target` is null because that type is not registered. A resolver that reads asset files
    /// refuses another kind of asset before reading it (and the assets it names). By default the
    /// resolver's ResolveAsset answers and the reader checks the type afterwards.
    virtual Object* ResolveFieldAsset(std::string_view name, const TypeInfo* target, ObjectFilter accepts) {
        return ResolveAsset(name, target);
    }
};

class IRefWriter {
  public:
    virtual ~IRefWriter() = default;
    /// The stored form of a reference to a live object ({"ref": id} or {"asset": "name"}); null when the
    /// object cannot be named from this file.
    virtual nlohmann::ordered_json WriteRef(const Object& target, const TypeInfo* declared) = 0;
};

}  // namespace engine
