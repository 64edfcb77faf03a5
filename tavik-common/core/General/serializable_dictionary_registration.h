#pragma once
// Registration of serialisable map types: a closed map type registers as the closure of its copy's
// generic definition over its key and value types, carrying the two stored lists; the string-keyed
// subclasses register with that closure as their base. Users with their own value records (the
// mandala history, the achievement definitions) register their closures the same way, after the
// value record itself.

#include <string>
#include <type_traits>

#include "engine/reflect/type_registry.h"
#include "tavik-common/core/General/serializable_dictionary_base.h"

namespace TavikCommon {

/// Registers `_keys` and `_values`, in that order, on the registered type of a map.
struct SerializableDictionaryAccess {
    template <class K, class V, class T>
    static void RegisterFields(engine::TypeBuilder<T>& builder) {
        using Base = SerializableDictionaryBase<K, V>;
        builder.Field("_keys", &Base::_keys, engine::FieldFlags::Private)
            .Field("_values", &Base::_values, engine::FieldFlags::Private);
    }
};

/// "SerializableDictionary<string;int>": the registry splits names at commas, so none appears here.
inline std::string ClosedGenericName(const engine::TypeInfo& definition, const engine::TypeInfo& key,
                                     const engine::TypeInfo& value) {
    return definition.FullName() + "<" + key.FullName() + ";" + value.FullName() + ">";
}

/// Registers Map (derived from SerializableDictionaryBase<K, V>) as the closure of `definition`; false,
/// with an error line, when the key or value type is not registered. Already registered: true.
template <class Map>
bool RegisterSerializableDictionaryClosure(const engine::TypeInfo& definition, const std::string& module) {
    using K = typename Map::KeyType;
    using V = typename Map::ValueType;
    static_assert(std::is_base_of_v<SerializableDictionaryBase<K, V>, Map>);
    if (engine::TypeRegistry::FindFor<Map>() != nullptr) return true;
    const engine::TypeInfo* key = engine::TypeRegistry::FindFor<K>();
    const engine::TypeInfo* value = engine::TypeRegistry::FindFor<V>();
    if (key == nullptr || value == nullptr) {
        D::Error("SerializableDictionary", "Cannot register a closure of", definition.FullName(),
                 "before its key and value types are registered.");
        return false;
    }
    auto builder = engine::TypeRegistry::Register<Map>(ClosedGenericName(definition, *key, *value), module);
    builder.GenericOf(&definition, {key, value});
    SerializableDictionaryAccess::RegisterFields<K, V>(builder);
    return true;
}

/// Registers a subclass that adds nothing but its constructor, after its closed base.
template <class Sub, class Closure>
void RegisterSerializableDictionarySubclass(const engine::TypeInfo& definition, const std::string& fullName,
                                            const std::string& module) {
    if (!RegisterSerializableDictionaryClosure<Closure>(definition, module)) return;
    if (engine::TypeRegistry::FindFor<Sub>() == nullptr)
        engine::TypeRegistry::Register<Sub>(fullName, module).template Base<Closure>();
}

/// The generic definition of a map copy (arity 2), registered on first need.
inline const engine::TypeInfo& SerializableDictionaryDefinition(const std::string& fullName,
                                                                const std::string& module) {
    if (const engine::TypeInfo* found = engine::TypeRegistry::Find(fullName + ", " + module)) return *found;
    return engine::TypeRegistry::RegisterGenericDefinition(fullName, module, 2);
}

}  // namespace TavikCommon
