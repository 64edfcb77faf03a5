#pragma once
// SerializableDictionary: the game's serialisable map, for the typed key-value store files and the
// mandala history. It shares its layout, stored form ({"_keys":[...],"_values":[...]}) and operations
// with the shared library's copy (tavik-common/core/General/serializable_dictionary_base.h); it has no
// removal.

#include <string>

#include "tavik-common/core/General/serializable_dictionary_base.h"

template <class K, class V>
class SerializableDictionary : public TavikCommon::SerializableDictionaryBase<K, V> {};

class SerializableDictionary_string_string : public SerializableDictionary<std::string, std::string> {};
class SerializableDictionary_string_float : public SerializableDictionary<std::string, float> {};
class SerializableDictionary_string_int : public SerializableDictionary<std::string, int> {};
class SerializableDictionary_string_bool : public SerializableDictionary<std::string, bool> {};
