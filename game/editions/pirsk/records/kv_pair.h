#pragma once
// KVPair: one key and value of a message's extra information (both empty by default).

#include <string>

#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

struct KVPair {
    std::string key;
    std::string value;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("key", self.key);
        v("value", self.value);
    }

    const std::string& _key() const { return key; }
    void _key(std::string text) { key = std::move(text); }
    const std::string& _value() const { return value; }
    void _value(std::string text) { value = std::move(text); }

    /// "key:value".
    std::string ToString() const { return key + ":" + value; }
};

}  // namespace Pirsk
