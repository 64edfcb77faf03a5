#pragma once
// SerializableDictionaryBase: the layout and operations that both copies of the serialisable map
// share (the game's SerializableDictionary and TavikCommon::SerializableDictionary). The contents are
// two parallel lists, `_keys` and `_values`, in first-insertion order and searched linearly, because
// the engine's plain field serialisation can store lists but not hash tables. Stored form:
// {"_keys":[...],"_values":[...]}, exactly those two members in that order.
//
// A missing key reads as the value type's default (V{}: "" for strings, 0, false), never as an error.
// Keys are compared with the key type's ==; after a load with duplicate keys, every operation acts
// on the first. A loaded map whose lists differ in length is aligned by its after-load notice (missing
// values become defaults, values without a key are dropped, with one warning line); until then every
// operation reads a key without a value as holding the default, so no lookup can run off a list.
//
// GetValue(int), GetKey(int) and ContainsKey are virtual so the shared library's copy can let them be
// overridden. With int keys GetValue(key) and GetValue(index) are ambiguous: look keys up with [].
//
// Main thread only. Reading a value allocates nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/serialization_callback_receiver.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon {

template <class K, class V>
class SerializableDictionaryBase : public engine::ISerializationCallbackReceiver {
  public:
    using KeyType = K;
    using ValueType = V;

    SerializableDictionaryBase() = default;
    SerializableDictionaryBase(const SerializableDictionaryBase&) = default;
    SerializableDictionaryBase& operator=(const SerializableDictionaryBase&) = default;
    SerializableDictionaryBase(SerializableDictionaryBase&&) noexcept = default;
    SerializableDictionaryBase& operator=(SerializableDictionaryBase&&) noexcept = default;
    ~SerializableDictionaryBase() override = default;

    std::int32_t Count() const { return static_cast<std::int32_t>(_keys.size()); }

    /// The key's value; the default when the key is absent.
    V GetValue(const K& key) const { return ValueAt(IndexOf(key)); }
    /// Element `index` of the values; an index outside 0..Count-1 logs an error and gives the default.
    virtual V GetValue(int index) const {
        if (!InRange(index, "GetValue")) return V{};
        return ValueAt(index);
    }
    /// Element `index` of the keys; an index outside 0..Count-1 logs an error and gives the default.
    virtual K GetKey(int index) const {
        if (!InRange(index, "GetKey")) return K{};
        return _keys[static_cast<std::size_t>(index)];
    }
    /// `value` is set to the default, then to the key's value when present.
    bool TryGetValue(const K& key, V& value) const {
        const int index = IndexOf(key);
        value = ValueAt(index);
        return index >= 0;
    }
    virtual bool ContainsKey(const K& key) const { return IndexOf(key) >= 0; }
    bool ContainsValue(const V& value) const {
        for (std::size_t i = 0; i < _values.size() && i < _keys.size(); ++i)
            if (_values[i] == value) return true;
        return false;
    }

    /// The indexer's get: the default when the key is absent.
    V operator[](const K& key) const { return GetValue(key); }
    /// The indexer's set: a present key keeps its position and takes the value; an absent key is
    /// appended to both lists.
    void Set(const K& key, V value) {
        const int index = IndexOf(key);
        if (index >= 0) {
            SetValueAt(static_cast<std::size_t>(index), std::move(value));
            return;
        }
        _values.resize(_keys.size());  // a new key's value must land at the key's own position
        _keys.push_back(key);
        _values.push_back(std::move(value));
    }
    /// Exactly the indexer's set: a present key takes the new value, without an error.
    void Add(const K& key, V value) { Set(key, std::move(value)); }
    void Clear() {
        _keys.clear();
        _values.clear();
    }

    /// The two lists as stored, for readers that walk them by position.
    const std::vector<K>& Keys() const { return _keys; }
    const std::vector<V>& Values() const { return _values; }

    void OnBeforeSerialize() override {}
    /// Aligns lists of different lengths that came from stored data.
    void OnAfterDeserialize() override {
        if (_values.size() == _keys.size()) return;
        D::Warn("SerializableDictionary", "Loaded", static_cast<std::int64_t>(_keys.size()), "keys with",
                static_cast<std::int64_t>(_values.size()),
                "values; keys without a value read the default and values without a key are dropped.");
        _values.resize(_keys.size());
    }

  protected:
    /// Registers the two lists (serializable_dictionary_registration.h).
    friend struct SerializableDictionaryAccess;

    /// Position of the first equal key, or -1.
    int IndexOf(const K& key) const {
        for (std::size_t i = 0; i < _keys.size(); ++i)
            if (_keys[i] == key) return static_cast<int>(i);
        return -1;
    }
    bool InRange(int index, const char* operation) const {
        if (index >= 0 && index < Count()) return true;
        D::Error("SerializableDictionary", operation, "was given the index", index, "but the map holds",
                 Count(), "entries; the default is returned.");
        return false;
    }
    /// The value at a key position; the default for -1 or a key without a stored value.
    V ValueAt(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _values.size()) return V{};
        return _values[static_cast<std::size_t>(index)];
    }
    /// Writes the value of a present key, making its slot when a loaded map lacks it.
    void SetValueAt(std::size_t index, V value) {
        if (index >= _values.size()) _values.resize(index + 1);
        _values[index] = std::move(value);
    }

    std::vector<K> _keys;
    std::vector<V> _values;
};

}  // namespace TavikCommon
