#include "tavik-common/core/General/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"

namespace TavikCommon {
namespace {

std::string DemangledName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && raw != nullptr ? std::string(raw.get()) : std::string(type.name());
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

}  // namespace

std::string FullTypeName(std::type_index type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::FindFor(type)) return info->FullName();
    // An unregistered type has no name in data; the compiler's is the best a log line can show.
    return DemangledName(type);
}

std::string FullTypeNameOf(const engine::Object& object) {
    return FullTypeName(std::type_index(typeid(object)));
}

}  // namespace TavikCommon
