/*
 * Keeps the process-wide table of registered types and answers lookups by name, C++ type, base or
 * interface, and generic arguments. Registrations go through Add, which enters a new TypeInfo in
 * the owning list and the lookup maps, or sets a refused one aside. Add and the lookups reach the
 * table through ReadyState, which fills in the built-ins first, so callers need no set-up call.
 * Reset empties the table and registers the built-ins again, which ends the life of each TypeInfo
 * handed out before.
 */
#include "engine/reflect/type_registry.h"

#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// The vectors own the TypeInfos and the maps hold plain pointers to those in `types`, so they must
// be cleared together. Each TypeInfo has its own heap allocation, so its address survives growth
// of the vector.
struct RegistryState {
    std::vector<std::unique_ptr<TypeInfo>> types;  ///< registration order
    /// Refused registrations: kept alive so the builder calls chained onto them do no harm.
    std::vector<std::unique_ptr<TypeInfo>> refused;
    std::unordered_map<std::string, TypeInfo*> byFullName;
    std::unordered_map<std::string, TypeInfo*> byQualifiedName;
    std::unordered_map<std::type_index, TypeInfo*> byCppType;
    bool builtinsRegistered = false;
};

// Gives the bare table without adding built-ins. Reset needs this form: on a first call,
// ReadyState would start a second Reset inside it.
RegistryState& State() {
    static RegistryState state;
    return state;
}

// Built-ins are added on first use (and after a reset), never by a static initialiser.
RegistryState& ReadyState() {
    RegistryState& state = State();
    if (!state.builtinsRegistered) {
        // The flag must be up before the built-ins register, because Add comes back through
        // ReadyState and a lowered flag would start Reset anew each time. Reset raises it too, for
        // callers that reach it directly.
        state.builtinsRegistered = true;
        TypeRegistry::Reset();
    }
    return state;
}

// Strips spaces only, not tabs or line breaks. The result is a view into the caller's text, so it
// must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

const TypeInfo* FindRegisteredType(std::type_index type) {
    return TypeRegistry::FindFor(type);
}

// Does not return null, even for a refused type: callers write kind-specific data through the
// pointer without a check.
TypeInfo* TypeRegistry::Add(std::string fullName, std::string module, TypeKind kind,
                            std::optional<std::type_index> cppType) {
    RegistryState& state = ReadyState();
    auto info = std::make_unique<TypeInfo>(std::move(fullName), std::move(module), kind, cppType);
    TypeInfo* raw = info.get();
    const bool nameTaken = state.byQualifiedName.contains(raw->QualifiedName());
    // Generic definitions pass no C++ type, so only their qualified name can clash.
    const bool typeTaken = cppType && state.byCppType.contains(*cppType);
    if (nameTaken || typeTaken) {
        Log::Error("TypeRegistry: " + raw->QualifiedName() +
                   (nameTaken ? " is already registered"
                              : ": its C++ type is already registered under another name") +
                   "; this registration is ignored");
        // A refused type enters no map and not `types`, so no lookup or listing yields it.
        state.refused.push_back(std::move(info));
        return raw;
    }
    state.byQualifiedName.emplace(raw->QualifiedName(), raw);
    // If "A.T" is registered from m1 and then from m2, both enter byQualifiedName, but emplace
    // leaves the existing entry here alone: "A.T" finds the type of m1, and "A.T, m2" the other.
    state.byFullName.emplace(raw->FullName(), raw);  // the first module to register a full name keeps it
    if (cppType) state.byCppType.emplace(*cppType, raw);
    state.types.push_back(std::move(info));
    return raw;
}

TypeInfo& TypeRegistry::RegisterGenericDefinition(std::string fullName, std::string module,
                                                  std::size_t arity) {
    TypeInfo* info = Add(std::move(fullName), std::move(module), TypeKind::GenericDefinition, std::nullopt);
    info->_genericArity = arity;
    return *info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    RegistryState& state = ReadyState();
    name = Trim(name);
    const auto comma = name.find(',');
    if (comma == std::string_view::npos) {
        const auto it = state.byFullName.find(std::string(name));
        return it != state.byFullName.end() ? it->second : nullptr;
    }
    // For "engine.Object , engine, x=1" the first comma ends the full name "engine.Object" and the
    // second ends the module "engine". Rejoined with ", " they match the key form of
    // QualifiedName(), whatever the spacing in the data.
    const std::string_view fullName = Trim(name.substr(0, comma));
    std::string_view module = name.substr(comma + 1);
    module = Trim(module.substr(0, module.find(',')));
    const auto it = state.byQualifiedName.find(std::string(fullName) + ", " + std::string(module));
    return it != state.byQualifiedName.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::FindFor(std::type_index type) {
    RegistryState& state = ReadyState();
    const auto it = state.byCppType.find(type);
    return it != state.byCppType.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) {
    // On a reference to a polymorphic object typeid gives the dynamic type. There is no fallback
    // to a registered base.
    return FindFor(typeid(object));
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& type : ReadyState().types) out.push_back(type.get());
    return out;
}

std::vector<const TypeInfo*> TypeRegistry::TypesImplementing(const TypeInfo& type) {
    std::vector<const TypeInfo*> out;
    for (const auto& candidate : ReadyState().types)
        if (candidate.get() != &type && type.IsAssignableFrom(*candidate)) out.push_back(candidate.get());
    return out;
}

const TypeInfo* TypeRegistry::CloseGeneric(const TypeInfo& definition,
                                           std::span<const TypeInfo* const> arguments) {
    for (const auto& candidate : ReadyState().types) {
        if (candidate->GenericDefinition() != &definition) continue;
        const auto own = candidate->GenericArguments();
        // The four-iterator form also compares lengths, so {int32} does not match {int32, string}.
        // Arguments are compared by TypeInfo address.
        if (std::equal(own.begin(), own.end(), arguments.begin(), arguments.end())) return candidate.get();
    }
    return nullptr;
}

void TypeRegistry::Reset() {
    RegistryState& state = State();
    state.types.clear();
    state.refused.clear();
    state.byFullName.clear();
    state.byQualifiedName.clear();
    state.byCppType.clear();
    state.builtinsRegistered = true;
    RegisterBuiltins();
}

// Expects an empty table with the flag already up. The closing loop clears the object factories
// that Register has just bound; it sees only the types present at that moment, so types that
// modules register later keep theirs.
void TypeRegistry::RegisterBuiltins() {
    const std::string engine(kEngineModule);
    // Value types keep their kind; Register<X> would call them records.
    const auto value = [&](auto tag, const char* name) {
        using X = typename decltype(tag)::type;
        TypeInfo* info = Add(name, engine, TypeKind::Value, typeid(X));
        // make_shared<X>() value-initialises, so numbers start at 0 and bool at false. The
        // shared_ptr<void> still destroys the value as an X.
        info->_newRecord = []() -> std::shared_ptr<void> { return std::make_shared<X>(); };
    };
    value(std::type_identity<bool>(), "bool");
    value(std::type_identity<std::int32_t>(), "int32");
    value(std::type_identity<std::int64_t>(), "int64");
    value(std::type_identity<std::uint32_t>(), "uint32");
    value(std::type_identity<float>(), "float");
    value(std::type_identity<double>(), "double");
    value(std::type_identity<std::string>(), "string");
    value(std::type_identity<Vector2>(), "engine.Vector2");
    value(std::type_identity<Vector3>(), "engine.Vector3");
    value(std::type_identity<Vector4>(), "engine.Vector4");
    value(std::type_identity<Quaternion>(), "engine.Quaternion");
    value(std::type_identity<Color>(), "engine.Color");
    value(std::type_identity<Color32>(), "engine.Color32");
    value(std::type_identity<Rect>(), "engine.Rect");
    value(std::type_identity<Bounds>(), "engine.Bounds");
    value(std::type_identity<AnimationCurve>(), "engine.AnimationCurve");

    RegisterInterface<ISerializationCallbackReceiver>("engine.ISerializationCallbackReceiver", engine);
    Register<Object>("engine.Object", engine);
    // Scene-bound UI listeners most often show, hide or switch things.
    Register<GameObject>("engine.GameObject", engine)
        .Base<Object>()
        .Method("SetActive", &GameObject::SetActive, {"value"});
    Register<Component>("engine.Component", engine).Base<Object>();
    Register<Behaviour>("engine.Behaviour", engine)
        .Base<Component>()
        .Method("SetEnabled", &Behaviour::SetEnabled, {"value"});
    Register<Transform>("engine.Transform", engine).Base<Component>();
    // Game objects come from GameObject::Create and transforms with their object; the bases are never
    // made on their own.
    for (const auto& type : State().types) type->_newObject = nullptr;
}

}  // namespace engine
