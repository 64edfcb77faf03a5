/*
 * Chooses and runs a registered method for a list of Value arguments. Fit grades the arguments
 * without calling anything, so overloads can be compared first. Invoke turns an engine object into
 * a pointer of the declaring type and hands over to InvokeOn, which fills in defaults, checks
 * every argument and calls the stored invoker. Each step that fails returns a failure result whose
 * text starts with the method's full name.
 */
#include "engine/reflect/method_info.h"

#include <exception>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"

namespace engine {

bool MethodInfo::Matches(BindingFlags flags) const {
    const BindingFlags binding = IsStatic() ? BindingFlags::Static : BindingFlags::Instance;
    const BindingFlags visibility = IsPublic() ? BindingFlags::Public : BindingFlags::NonPublic;
    return HasAny(flags, binding) && HasAny(flags, visibility);
}

// The grade is that of the worst parameter, since No < Converted < Exact. With parameters (bool,
// group = default) and one bool given, the first is Exact and the default counts as Converted, so
// the whole is Converted.
ArgumentFit MethodInfo::Fit(std::span<const Value> arguments) const {
    if (arguments.size() > _parameters.size()) return ArgumentFit::No;
    ArgumentFit worst = ArgumentFit::Exact;
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        ArgumentFit fit;
        if (i < arguments.size())
            fit = _parameters[i].fit(arguments[i]);
        else
            fit = _parameters[i].defaultValue ? ArgumentFit::Converted : ArgumentFit::No;
        if (fit < worst) worst = fit;
        if (worst == ArgumentFit::No) break;
    }
    return worst;
}

InvokeResult MethodInfo::Invoke(Object* instance, std::span<const Value> arguments) const {
    // A static method needs no instance, so the one given is dropped before the alive check.
    if (IsStatic()) return InvokeOn(nullptr, arguments);
    // Named only on failure: a successful call builds no text.
    const auto where = [this] {
        return (_declaringType != nullptr ? _declaringType->FullName() + "." : "") + _name;
    };
    if (!IsAlive(instance)) return InvokeResult::Failure(where() + ": called on a null or destroyed object");
    // The invoker casts its void pointer straight to the declaring type, so the object must be
    // converted here; null means it is of another type.
    void* self = _declaringType != nullptr ? _declaringType->FromObject(instance) : nullptr;
    if (self == nullptr)
        return InvokeResult::Failure(where() + ": '" + instance->name + "' is not of the declaring type");
    return InvokeOn(self, arguments);
}

InvokeResult MethodInfo::InvokeOn(void* self, std::span<const Value> arguments) const {
    // Named only on failure: a successful call builds no text.
    const auto where = [this] {
        return (_declaringType != nullptr ? _declaringType->FullName() + "." : "") + _name;
    };
    if (!IsStatic() && self == nullptr)
        return InvokeResult::Failure(where() + ": called without an instance");
    if (arguments.size() > _parameters.size())
        return InvokeResult::Failure(where() + " takes " + std::to_string(_parameters.size()) +
                                     " arguments, given " + std::to_string(arguments.size()));
    // A call that gives every argument is passed on as it is: no copy, no allocation.
    std::span<const Value> complete = arguments;
    // Declared outside the block below because `complete` may view it until the call is over.
    std::vector<Value> withDefaults;
    if (arguments.size() < _parameters.size()) {
        withDefaults.assign(arguments.begin(), arguments.end());
        for (std::size_t i = arguments.size(); i < _parameters.size(); ++i) {
            // Arguments fill from the left, so the first parameter past them without a default
            // ends the call.
            if (!_parameters[i].defaultValue)
                return InvokeResult::Failure(where() + ": no argument for parameter '" + _parameters[i].name +
                                             "'");
            withDefaults.push_back(*_parameters[i].defaultValue);
        }
        complete = withDefaults;
    }
    // Checked before the invoker runs, so a misfit in the last argument leaves the method
    // uncalled. Defaults are checked along with the rest.
    for (std::size_t i = 0; i < complete.size(); ++i)
        if (_parameters[i].fit(complete[i]) == ArgumentFit::No)
            return InvokeResult::Failure(where() + ": parameter '" + _parameters[i].name +
                                         "' cannot take a " + ToString(complete[i].Kind()));
    try {
        InvokeResult result = _invoker(self, complete);
        if (!result.ok) result.error = where() + ": " + result.error;
        return result;
    } catch (const std::exception& e) {
        return InvokeResult::Failure(where() + " threw: " + e.what());
    } catch (...) {
        return InvokeResult::Failure(where() + " threw an exception that is not std::exception");
    }
}

}  // namespace engine
