#pragma once
// TavikCommon::SerializableDictionary: the shared library's serialisable map. Same layout, stored form
// and shared operations as the game's copy (see serializable_dictionary_base.h); this copy adds
// removal, a key snapshot and a walk over the values, and lets GetKeys, GetValue(int), GetKey(int),
// ContainsKey and Remove be overridden.

#include <cstddef>
#include <string>
#include <vector>

#include "tavik-common/core/General/serializable_dictionary_base.h"

namespace TavikCommon {

template <class K, class V>
class SerializableDictionary : public SerializableDictionaryBase<K, V> {
  public:
    /// Walks the values (never the keys) in position order. It cannot be restarted; the map must not
    /// change during a walk (a change cannot make it read outside the list, only skip or repeat).
    class Enumerator {
      public:
        explicit Enumerator(const SerializableDictionary& map) : _map(&map) {}

        /// The next value; false, releasing the walk, after the last one.
        bool MoveNext() {
            if (_map == nullptr) return false;
            if (_next < _map->_values.size()) {
                _current = _map->_values[_next++];
                return true;
            }
            _map = nullptr;
            return false;
        }
        /// The value the last successful MoveNext reached.
        const V& Current() const { return _current; }
        /// Not supported: logs an error and leaves the walk where it is.
        void Reset() {
            D::Error("SerializableDictionary",
                     "An enumerator over the values cannot be restarted; take a new one.");
        }
        void Dispose() { _map = nullptr; }

      private:
        const SerializableDictionary* _map;
        std::size_t _next = 0;
        V _current{};
    };

    /// A copy of the keys in position order; later changes to the map do not reach it.
    virtual std::vector<K> GetKeys() const { return this->_keys; }
    /// Removes the first entry with the key, later entries moving down one place; nothing when absent.
    virtual void Remove(const K& key) {
        const int index = this->IndexOf(key);
        if (index < 0) return;
        this->_keys.erase(this->_keys.begin() + index);
        if (static_cast<std::size_t>(index) < this->_values.size())
            this->_values.erase(this->_values.begin() + index);
    }
    Enumerator GetEnumerator() const { return Enumerator(*this); }
};

class SerializableDictionary_string_string : public SerializableDictionary<std::string, std::string> {};
class SerializableDictionary_string_float : public SerializableDictionary<std::string, float> {};
class SerializableDictionary_string_int : public SerializableDictionary<std::string, int> {};
class SerializableDictionary_string_bool : public SerializableDictionary<std::string, bool> {};

}  // namespace TavikCommon
