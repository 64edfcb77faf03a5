/*
 * Registers the generic map definition and then four subclasses with string keys and string,
 * float, int or bool values. The definition's type information flows into each subclass call,
 * which ties the subclasses to it.
 */
#include "tavik-common/core/register_tavik_core_utilities.h"

#include "tavik-common/core/General/serializable_dictionary.h"
#include "tavik-common/core/General/serializable_dictionary_registration.h"
#include "tavik-common/core/register_tavik_core_types.h"

namespace TavikCommon {

void RegisterCoreUtilityTypes() {
    // This has to come first, since every call below takes the reference it returns.
    const engine::TypeInfo& map =
        SerializableDictionaryDefinition("TavikCommon.SerializableDictionary", kCoreModule);
    // Each call pairs a named subclass with the map type it closes; another value type would need
    // a call of the same form.
    RegisterSerializableDictionarySubclass<SerializableDictionary_string_string,
                                           SerializableDictionary<std::string, std::string>>(
        map, "TavikCommon.SerializableDictionary_string_string", kCoreModule);
    RegisterSerializableDictionarySubclass<SerializableDictionary_string_float,
                                           SerializableDictionary<std::string, float>>(
        map, "TavikCommon.SerializableDictionary_string_float", kCoreModule);
    RegisterSerializableDictionarySubclass<SerializableDictionary_string_int,
                                           SerializableDictionary<std::string, int>>(
        map, "TavikCommon.SerializableDictionary_string_int", kCoreModule);
    RegisterSerializableDictionarySubclass<SerializableDictionary_string_bool,
                                           SerializableDictionary<std::string, bool>>(
        map, "TavikCommon.SerializableDictionary_string_bool", kCoreModule);
}

}  // namespace TavikCommon
