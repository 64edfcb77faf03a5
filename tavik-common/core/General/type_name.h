#pragma once
// The full type name that log lines and data show for a C++ type: the registry's name when the type
// is registered ("TavikCommon.BuildInfo"), else the compiler's name with "::" written as ".".

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {
class Object;
}

namespace TavikCommon {

/// The full name of a C++ type as data names it.
std::string FullTypeName(std::type_index type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(std::type_index(typeid(T)));
}

/// The full name of an engine object's run-time type.
std::string FullTypeNameOf(const engine::Object& object);

}  // namespace TavikCommon
