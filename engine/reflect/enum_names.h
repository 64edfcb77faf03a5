#pragma once
// EnumNames<E>: the stored names of an enumeration, specialised beside the enumeration itself so the
// names and the values cannot drift apart:
//
//     enum class NavFaceType : std::int32_t { Flat = 0, Stairs = 1, Ladder = 2 };
//     template <>
//     struct engine::EnumNames<NavFaceType> {
//         static constexpr engine::EnumName values[] = {{"Flat", 0}, {"Stairs", 1}, {"Ladder", 2}};
//     };
//
// Registration reads the table (engine/reflect/registration.h); records store the names.

#include <cstdint>
#include <string_view>

namespace engine {

struct EnumName {
    std::string_view name;
    std::int32_t value = 0;
};

template <class E>
struct EnumNames;

}  // namespace engine
