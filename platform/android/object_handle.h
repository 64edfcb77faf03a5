#pragma once
// A handle of an Android-side object held by the bridge: a slot and the generation the slot had when
// the handle was made. Slot 0 is the null handle; a handle whose object was released reads as gone
// (its slot's generation moved on), never as whatever took the slot next.

#include <cstdint>

namespace platform::android {

struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return slot == 0; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

}  // namespace platform::android
