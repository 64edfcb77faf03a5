#pragma once
// Resources: data assets and text assets loaded by name from the content's resources folder.
//
// A name is a path under content/resources/ without extension ("GameText/English", "BuildInfo").
// A data asset is a JSON file {"type": "<registered type>", "fields": {...}}; a text asset is any
// file with that name (a ".txt", ".json" or other extension). Loaded assets are cached by name and type
// until unloaded. A missing asset, or one of another type, loads as null.
//
// A type whose stored form is not its designer fields (a material: a shader by name and values by
// property name) registers a reader that makes the asset from the file's "fields" itself.
//
// Names come from data, so they are confined to the resources folder. A data asset's references load the
// assets they name while its fields are read; a chain that comes back to an asset still loading is cut
// there with an error line naming the chain.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value.h"

namespace engine {

class Resources {
  public:
    /// The folder assets are read from (the host sets content/resources).
    static void SetRoot(std::string folder);
    static const std::string& root();

    template <class T>
    static T* Load(std::string_view name) {
        static_assert(std::is_base_of_v<Object, T>);
        return dynamic_cast<T*>(
            LoadObject(name, TypeOf<T>(), [](const Object& o) { return IsKindOf<T>(&o); }));
    }

    /// Null type means "whatever the file holds". With `accepts`, an asset file of another C++ kind is
    /// dropped before its fields are read (this holds also for a type that is not registered); a cached
    /// asset comes back as it is. A name that leaves the resources folder, and an asset that names
    /// itself through its references or nests assets deeper than the limit, is an error line and null.
    static Object* LoadObject(std::string_view name, const TypeInfo* type, ObjectFilter accepts = nullptr);
    /// Makes an asset of its type from the file's "fields" (an empty object when the file has none);
    /// null after its own error lines. The name is the asset's.
    using AssetReader = Object* (*)(std::string_view name, const Json& fields);
    /// The reader for data assets whose "type" is this full type name; it replaces the field reading.
    /// Readers are code, not loaded state: Reset keeps them.
    static void SetReader(std::string_view fullTypeName, AssetReader reader);

    /// Registers an asset made in code under a name (tests, run-time assets).
    static void Add(std::string_view name, Object* asset);
    /// Counted like SceneManager::UnloadUnusedAssets; forgets cache entries of destroyed assets and
    /// returns how many there were. Live assets stay cached.
    static int UnloadUnusedAssets();
    static void UnloadAsset(Object* asset);
    static void Reset();

  private:
    template <class T>
    static const TypeInfo* TypeOf() {
        return TypeRegistry::FindFor<T>();
    }
};

}  // namespace engine
