#pragma once
// Field serialisation to JSON: records, components and data assets written and read through their
// registered designer fields, base type first, each in declaration order. The same field tables serve
// scene files, data assets, saved records and field-wise copies.
//
// Stored forms: enumerations by value name (or by number, see JsonWriteOptions; both read back);
// floats as the shortest text that reads back the same float; Vector2/3/4 and Quaternion as
// {"x","y","z","w"}; Color and Color32 as {"r","g","b","a"}; Rect as {"x","y","width","height"};
// Bounds as {"center","extents"}; AnimationCurve as {"keys":[{"time","value","inTangent","outTangent"}]};
// references as {"ref": id} or {"asset": "name"} through IRefResolver/IRefWriter.
//
// Reading overwrites only the members present (nested records included), ignores unknown members and
// leaves a member of the wrong JSON type unchanged with one warning line. Lists present are replaced
// whole. Malformed text is a failure result with an error line; nothing throws.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/reflect/ref_resolver.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/value.h"

namespace engine {

struct JsonWriteOptions {
    bool pretty = false;         ///< four-blank indentation
    bool omitAbsent = false;     ///< leave out empty optionals and null references, as telemetry bodies do
    bool enumsAsNames = true;    ///< false writes enumerations as numbers, as scene files hold them
    IRefWriter* refs = nullptr;  ///< without one, reference fields are left out
};

/// The flavour of telemetry event bodies: absent values left out, enumerations by name.
inline JsonWriteOptions TelemetryJsonOptions() {
    JsonWriteOptions options;
    options.omitAbsent = true;
    return options;
}

struct JsonReadOptions {
    IRefResolver* refs = nullptr;  ///< without one, reference fields are left as they are
    /// Put before every problem line, so a loader can name the file and object ("level1.json, Door: ").
    std::string context{};
    /// The object the lines are logged against; may be null.
    const Object* logContext = nullptr;
    /// Receives every problem line in place of the log.
    std::function<void(LogLevel, const std::string&)> report{};
    bool notifyAfterLoad = true;  ///< run the after-load notices once the fields are in
};

struct JsonReadResult {
    bool ok = true;
    std::string error;  ///< why the text could not be read at all
    int problems = 0;   ///< members skipped or references left unresolved
    explicit operator bool() const { return ok; }
};

/// The fields of an instance of `type` as a JSON object. Runs the before-store notices first, which may
/// refresh the instance's stored mirror fields.
Json WriteFields(const void* instance, const TypeInfo& type, const JsonWriteOptions& options = {});
std::string ToJson(const void* instance, const TypeInfo& type, const JsonWriteOptions& options = {});
/// An engine object through its registered dynamic type; "{}" with an error line when it has none.
std::string ObjectToJson(const Object& object, const JsonWriteOptions& options = {});

/// Reads a parsed object into an instance of `type`. Not an object: a failure result.
JsonReadResult ReadFields(void* instance, const TypeInfo& type, const Json& json,
                          const JsonReadOptions& options = {});
JsonReadResult ReadFields(void* instance, const TypeInfo& type, const nlohmann::json& json,
                          const JsonReadOptions& options = {});
JsonReadResult FromJson(void* instance, const TypeInfo& type, std::string_view text,
                        const JsonReadOptions& options = {});
JsonReadResult ObjectFromJson(Object& object, std::string_view text, const JsonReadOptions& options = {});

/// Before-store notices of the instance and every record inside it, innermost first.
void NotifyBeforeStore(void* instance, const TypeInfo& type);
/// After-load notices of the instance and every record inside it, innermost first.
void NotifyAfterLoad(void* instance, const TypeInfo& type);

/// Maps a reference found in the source to the one the copy should hold (a clone's own object).
using RefRemap = std::function<Object*(Object*)>;
/// Copies every designer field of `type` from one instance to another, mapping references through
/// `remap` (none: copied as they are), then runs the copy's after-load notices. The source gets no
/// notice: callers that need its stored form fresh call NotifyBeforeStore first.
void CopyFields(const TypeInfo& type, const void* source, void* destination, const RefRemap& remap = {});

/// The registered type behind the JSON templates; logs an error line when there is none.
const TypeInfo* FindTypeForJson(std::type_index type);

/// A registered record or engine object as JSON text; "{}" with an error line when unregistered.
template <class T>
std::string ToJson(const T& value, const JsonWriteOptions& options = {}) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return ObjectToJson(value, options);
    } else {
        const TypeInfo* type = FindTypeForJson(typeid(T));
        if (type == nullptr) return "{}";
        return ToJson(&value, *type, options);
    }
}

/// Reads JSON text over a registered record or engine object.
template <class T>
JsonReadResult FromJson(T& value, std::string_view text, const JsonReadOptions& options = {}) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return ObjectFromJson(value, text, options);
    } else {
        const TypeInfo* type = FindTypeForJson(typeid(T));
        if (type == nullptr) return {false, "type not registered", 0};
        return FromJson(&value, *type, text, options);
    }
}

}  // namespace engine
