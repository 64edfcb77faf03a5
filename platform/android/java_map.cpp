/*
 * Walks a map through a chain of small objects: the map gives an entry set, the set an iterator,
 * and the iterator one entry object per step. Map, set and iterators share one immutable entry
 * vector, so each stays usable after the one that made it is gone. The position of a walk is the
 * only state that changes, and it belongs to the iterator.
 */
#include "platform/android/java_map.h"

#include <atomic>

namespace platform::android {
namespace {

using Entries = JavaMap::Entries;

// Holds copies of the key and value, so an entry does not depend on its iterator or map.
class MapEntry final : public AndroidObject {
  public:
    MapEntry(JavaValue key, JavaValue value)
        : AndroidObject("java.util.HashMap$Node"), _key(std::move(key)), _value(std::move(value)) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        if (method == "getKey" && args.empty()) return CallResult::Ok(_key);
        if (method == "getValue" && args.empty()) return CallResult::Ok(_value);
        return AndroidObject::Invoke(method, args);
    }

  private:
    JavaValue _key;
    JavaValue _value;
};

class EntryIterator final : public AndroidObject {
  public:
    explicit EntryIterator(std::shared_ptr<const Entries> entries)
        : AndroidObject("java.util.HashMap$EntryIterator"), _entries(std::move(entries)) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        if (method == "hasNext" && args.empty())
            return CallResult::Ok(JavaValue::Bool(_next < _entries->size()));
        if (method == "next" && args.empty()) {
            // Taking the index and advancing are one atomic step, so two threads calling next
            // cannot get the same entry. With 2 entries, the calls take 0, 1 and then 2, and the
            // third fails.
            const std::size_t index = _next.fetch_add(1);
            if (index >= _entries->size()) return CallResult::Fail("java.util.NoSuchElementException");
            const auto& [key, value] = (*_entries)[index];
            return CallResult::Ok(JavaValue::Object(std::make_shared<MapEntry>(key, value)));
        }
        return AndroidObject::Invoke(method, args);
    }

  private:
    std::shared_ptr<const Entries> _entries;
    // Starts at 0 in each iterator, so several walks over one map do not disturb each other.
    std::atomic<std::size_t> _next{0};
};

class EntrySet final : public AndroidObject {
  public:
    explicit EntrySet(std::shared_ptr<const Entries> entries)
        : AndroidObject("java.util.HashMap$EntrySet"), _entries(std::move(entries)) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        // Each call starts a fresh walk from the first entry.
        if (method == "iterator" && args.empty())
            return CallResult::Ok(JavaValue::Object(std::make_shared<EntryIterator>(_entries)));
        if (method == "size" && args.empty())
            return CallResult::Ok(JavaValue::Int(static_cast<int>(_entries->size())));
        return AndroidObject::Invoke(method, args);
    }

  private:
    std::shared_ptr<const Entries> _entries;
};

}  // namespace

CallResult JavaMap::Invoke(std::string_view method, std::span<const JavaValue> args) {
    if (method == "entrySet" && args.empty())
        return CallResult::Ok(JavaValue::Object(std::make_shared<EntrySet>(_entries)));
    if (method == "size" && args.empty())
        return CallResult::Ok(JavaValue::Int(static_cast<int>(_entries->size())));
    return AndroidObject::Invoke(method, args);
}

}  // namespace platform::android
