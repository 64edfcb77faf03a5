/*
 * Serves elements by index and reports a size that can be set apart from the real count.
 */
#include "platform/android/java_list.h"

#include <string>

namespace platform::android {

CallResult JavaList::Invoke(std::string_view method, std::span<const JavaValue> args) {
    if (method == "size" && args.empty())
        return CallResult::Ok(JavaValue::Int(_reportedSize.value_or(static_cast<int>(_items.size()))));
    if (method == "get") {
        if (CallResult count = CheckArgumentCount(method, args, 1); !count) return count;
        const std::optional<int> index = args[0].AsInt();
        if (!index) return CallResult::Fail("java.util.ArrayList.get takes an int index");
        // Bounds come from the real items: with 2 items and a reported size of 3, size answers 3
        // but get(2) fails with "index 2 out of bounds for length 2".
        if (*index < 0 || *index >= static_cast<int>(_items.size()))
            return CallResult::Fail("index " + std::to_string(*index) + " out of bounds for length " +
                                    std::to_string(_items.size()));
        return CallResult::Ok(_items[static_cast<std::size_t>(*index)]);
    }
    return AndroidObject::Invoke(method, args);
}

}  // namespace platform::android
