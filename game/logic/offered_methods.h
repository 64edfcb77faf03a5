#pragma once
// The methods that stored method references may name (the method-call nodes' menu) and the boolean
// queries that condition nodes may name. Being registered with the type registry, under these names, is
// what offers a method to scene data; these lists say which ones scenes expect, so a test can check
// that every class already built registers them. A class not built yet is listed all the same, and
// named in ClassesNotYetBuilt.

#include <span>
#include <string_view>

namespace GameLogic {

struct OfferedMethod {
    /// The class's registered full name.
    std::string_view className;
    std::string_view methodName;
};

/// Public methods that method-call nodes call by name, by class.
std::span<const OfferedMethod> ActionMethods();
/// Public parameterless bool methods (or bool properties) that condition nodes ask by name.
std::span<const OfferedMethod> BooleanQueries();
/// Listed classes not built yet (absent, or only in a declared least form): their methods are not
/// checked until the issue that builds the class takes it off this list.
std::span<const std::string_view> ClassesNotYetBuilt();

}  // namespace GameLogic
