/*
 * Keeps one value, whose type is known by its stored name, in one of many typed slots and converts
 * it to and from engine::Value. GetValue and SetValue first look typeFullname up in a table that
 * pairs each key with a slot and its read and write functions. Other keys go through the type
 * registry, where enums share intValue and object types share objectValue. The type names
 * therefore have to be in place before a value is written, and a value that does not fit leaves
 * the slot as it was.
 */
#include "game/logic/parameter_value.h"

#include <array>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/live_refs.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/logic/bookmark.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

using engine::Value;

// An empty value and a reference to nothing both clear the slot and count as success. A live
// object of another class, or a value that holds no reference, returns false and changes nothing.
template <class T>
bool TakeObject(const Value& value, engine::Ref<T>& slot) {
    if (value.IsNone()) {
        slot = {};
        return true;
    }
    const auto* ref = value.TryGet<engine::Ref<engine::Object>>();
    if (ref == nullptr) return false;
    engine::Object* object = ref->Get();
    if (object == nullptr) {
        slot = {};
        return true;
    }
    // The value holds the reference as the base Object, so the cast has to establish the class: a
    // Transform offered to the material slot ends here as null.
    T* typed = dynamic_cast<T*>(object);
    if (typed == nullptr) return false;
    slot = typed;
    return true;
}

template <class R>
Value RecordOf(const R& record, std::string_view typeName) {
    // The record is described by its registered type; if the name is not registered, the caller
    // gets an empty Value.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
    if (type == nullptr) return {};
    // References in the live form, so a record argument keeps its objects (a tween's target).
    return Value(engine::RecordValue{
        type, engine::WriteFields(&record, *type, {.refs = &engine::LiveRefs::Instance()})});
}

template <class R>
bool TakeRecord(const Value& value, R& slot, std::string_view typeName) {
    const auto* record = value.TryGet<engine::RecordValue>();
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
    if (record == nullptr || type == nullptr) return false;
    // A record that carries no type is judged by its fields alone; one that does must be of the
    // slot's type or derived from it.
    if (record->type != nullptr && !type->IsAssignableFrom(*record->type)) return false;
    // Reads into a fresh record and moves it over only on success, so a failed read cannot leave
    // the slot half changed.
    R read{};
    engine::JsonReadOptions options;
    // Has to be the same reference form that RecordOf writes, or objects named in the record would
    // not be found again.
    options.refs = &engine::LiveRefs::Instance();
    if (!engine::ReadFields(&read, *type, record->fields, options)) return false;
    slot = std::move(read);
    return true;
}

// Does no conversion of its own: when TryGet finds no T, it returns false and leaves the slot
// alone.
template <class T>
bool TakeExact(const Value& value, T& slot) {
    const T* held = value.TryGet<T>();
    if (held == nullptr) return false;
    slot = *held;
    return true;
}

/// One row of the slot table: the key, the slot's field name, and how the slot is read and written.
struct Slot {
    // Compared with typeFullname letter for letter.
    std::string_view key;
    // The same name under which RegisterType registers the member; a rename has to be made in both
    // places.
    std::string_view field;
    Value (*read)(const ParameterValue&);
    // False means that the value did not fit; SetValue does not pass this on.
    bool (*write)(ParameterValue&, const Value&);
};

// The keys are the registry's full names of the engine's types, one spelling each; writers and readers
// of scenes use the same table.
const std::array<Slot, 18> kSlots{{
    {"int32", "intValue", [](const ParameterValue& p) { return Value(p.intValue); },
     [](ParameterValue& p, const Value& v) { return TakeExact(v, p.intValue); }},
    {"bool", "boolValue", [](const ParameterValue& p) { return Value(p.boolValue); },
     [](ParameterValue& p, const Value& v) { return TakeExact(v, p.boolValue); }},
    {"float", "floatValue", [](const ParameterValue& p) { return Value(p.floatValue); },
     [](ParameterValue& p, const Value& v) {
         // A double is narrowed to the nearest float here, since TakeExact alone looks only for a
         // float.
         if (const auto* d = v.TryGet<double>()) {
             p.floatValue = static_cast<float>(*d);
             return true;
         }
         return TakeExact(v, p.floatValue);
     }},
    {"string", "stringValue", [](const ParameterValue& p) { return Value(p.stringValue); },
     [](ParameterValue& p, const Value& v) { return TakeExact(v, p.stringValue); }},
    {"engine.Color", "colorValue", [](const ParameterValue& p) { return Value(p.colorValue); },
     [](ParameterValue& p, const Value& v) { return TakeExact(v, p.colorValue); }},
    {"engine.GameObject", "gameObjectValue", [](const ParameterValue& p) { return Value(p.gameObjectValue); },
     [](ParameterValue& p, const Value& v) { return TakeObject(v, p.gameObjectValue); }},
    {"engine.Transform", "transformObjectValue",
     [](const ParameterValue& p) { return Value(p.transformObjectValue); },
     [](ParameterValue& p, const Value& v) { return TakeObject(v, p.transformObjectValue); }},
    {"engine.AnimationCurve", "animationCurveObjectValue",
     [](const ParameterValue& p) { return Value(p.animationCurveObjectValue); },
     [](ParameterValue& p, const Value& v) { return TakeExact(v, p.animationCurveObjectValue); }},
    {"engine.AnimationClip", "animationClipObjectValue",
     [](const ParameterValue& p) { return Value(p.animationClipObjectValue); },
     [](ParameterValue& p, const Value& v) { return TakeObject(v, p.animationClipObjectValue); }},
    {"engine.Material", "materialValue", [](const ParameterValue& p) { return Value(p.materialValue); },
     [](ParameterValue& p, const Value& v) { return TakeObject(v, p.materialValue); }},
    {"engine.Texture", "textureValue", [](const ParameterValue& p) { return Value(p.textureValue); },
     [](ParameterValue& p, const Value& v) { return TakeObject(v, p.textureValue); }},
    {"engine.Vector2", "vector2Value", [](const ParameterValue& p) { return Value(p.vector2Value); },
     [](ParameterValue& p, const Value& v) { return TakeExact(v, p.vector2Value); }},
    {"engine.Vector3", "vector3Value", [](const ParameterValue& p) { return Value(p.vector3Value); },
     [](ParameterValue& p, const Value& v) { return TakeExact(v, p.vector3Value); }},
    {"engine.AnimatorOverrideController", "overrideController",
     [](const ParameterValue& p) { return Value(p.overrideController); },
     [](ParameterValue& p, const Value& v) { return TakeObject(v, p.overrideController); }},
    // Read here; a write reaches the same slot through the object-type rule.
    {"engine.Object", "objectValue", [](const ParameterValue& p) { return Value(p.objectValue); },
     [](ParameterValue& p, const Value& v) { return TakeObject(v, p.objectValue); }},
    {"TweenParameters", "tweenParameters",
     [](const ParameterValue& p) { return RecordOf(p.tweenParameters, "TweenParameters"); },
     [](ParameterValue& p, const Value& v) { return TakeRecord(v, p.tweenParameters, "TweenParameters"); }},
    {"FinalCycleOutParameters", "finalCycleOutParameters",
     [](const ParameterValue& p) { return RecordOf(p.finalCycleOutParameters, "FinalCycleOutParameters"); },
     [](ParameterValue& p, const Value& v) {
         return TakeRecord(v, p.finalCycleOutParameters, "FinalCycleOutParameters");
     }},
    {"GameLogic.Bookmark", "bookmark", [](const ParameterValue& p) { return Value(p.bookmark); },
     [](ParameterValue& p, const Value& v) { return TakeObject(v, p.bookmark); }},
}};

// The result points into the constant table, so it stays valid. An empty key matches no row and
// gives null.
const Slot* SlotOf(std::string_view key) {
    for (const Slot& slot : kSlots)
        if (slot.key == key) return &slot;
    return nullptr;
}

}  // namespace

// Keeps the type's two names, not the pointer, and looks the type up again when it is needed. A
// null type leaves both names as they were initialised.
ParameterValue::ParameterValue(const engine::TypeInfo* type, std::string name)
    : _variableName(std::move(name)) {
    if (type != nullptr) {
        typeFullname = type->FullName();
        typeAssemblyQualifiedName = type->QualifiedName();
    }
}

engine::Value ParameterValue::GetValue() const {
    // The table comes before the registry, so a key such as "int32" is answered without a type
    // lookup.
    if (const Slot* slot = SlotOf(typeFullname)) return slot->read(*this);
    const engine::TypeInfo* type = LookUpType();
    if (type == nullptr) return {};
    // With intValue at 2, an enum key gives an EnumValue of that type holding 2.
    if (type->IsEnum()) return Value(engine::EnumValue{type, intValue});
    // An empty reference falls through to an empty Value, whereas the object rows of the table
    // wrap their reference even when it is empty.
    if (type->IsObjectType() && objectValue) return Value(objectValue);
    return {};
}

void ParameterValue::SetValue(const engine::Value& value) {
    if (const Slot* slot = SlotOf(typeFullname)) {
        // The result is dropped: a string offered to an "int32" key changes nothing, and the
        // caller is not told.
        slot->write(*this, value);
        return;
    }
    const engine::TypeInfo* type = LookUpType();
    if (type == nullptr) return;
    if (type->IsEnum()) {
        // Either an EnumValue or a plain int is taken. Only the number is kept, and GetValue puts
        // the key's type back on it.
        if (const auto* e = value.TryGet<engine::EnumValue>())
            intValue = e->value;
        else
            TakeExact(value, intValue);
    } else if (type->IsObjectType()) {
        // Only an object of the key's type, as the fixed slots take only their own.
        const engine::Object* object = value.AsObject();
        // A null object passes so that an empty value can clear the slot. The type check must come
        // first, because TakeObject for the base Object accepts an object of whatever class.
        if (object == nullptr || type->FromObject(object) != nullptr) TakeObject(value, objectValue);
    }
}

const engine::TypeInfo* ParameterValue::LookUpType() const {
    // A qualified name, when present, decides alone: if the registry does not know it, the result
    // is null and typeFullname is not tried.
    if (!typeAssemblyQualifiedName.empty()) return engine::TypeRegistry::Find(typeAssemblyQualifiedName);
    if (const engine::TypeInfo* type = engine::TypeRegistry::Find(typeFullname)) return type;
    // Without this, an empty name would be looked up as a bare comma and module name.
    if (typeFullname.empty()) return nullptr;
    // Last try, for engine types stored without their module: the name, a comma and a space, then
    // the engine module.
    return engine::TypeRegistry::Find(typeFullname + ", " + std::string(engine::kEngineModule));
}

// The same lookup with an error line on failure. GetValue and SetValue use the quiet one, so there
// an unknown type just reads as empty or ignores the write.
const engine::TypeInfo* ParameterValue::GetParameterType() const {
    const engine::TypeInfo* type = LookUpType();
    if (type == nullptr)
        D::Error("Sequencer", "Unable to find type info for name (" + typeFullname +
                                  ") with Assembly Qualified Name (" + typeAssemblyQualifiedName + ")");
    return type;
}

std::string ParameterValue::ToString() const {
    return "[ObjectValue] " + GetValue().ToString();
}

// Covers the table's keys only: an enum or other object type gets an empty view, although its
// value is kept in intValue or objectValue.
std::string_view ParameterValue::SlotFieldFor(std::string_view key) {
    const Slot* slot = SlotOf(key);
    return slot != nullptr ? slot->field : std::string_view{};
}

// Registers every slot whatever the key is, so values left in slots the key does not select are
// fields too.
void ParameterValue::RegisterType(engine::TypeBuilder<ParameterValue>& builder) {
    builder.Field("typeFullname", &ParameterValue::typeFullname)
        .Field("typeAssemblyQualifiedName", &ParameterValue::typeAssemblyQualifiedName)
        .Field("_variableName", &ParameterValue::_variableName)
        .Field("intValue", &ParameterValue::intValue)
        .Field("boolValue", &ParameterValue::boolValue)
        .Field("floatValue", &ParameterValue::floatValue)
        .Field("stringValue", &ParameterValue::stringValue)
        .Field("colorValue", &ParameterValue::colorValue)
        .Field("gameObjectValue", &ParameterValue::gameObjectValue)
        .Field("transformObjectValue", &ParameterValue::transformObjectValue)
        .Field("animationCurveObjectValue", &ParameterValue::animationCurveObjectValue)
        .Field("animationClipObjectValue", &ParameterValue::animationClipObjectValue)
        .Field("materialValue", &ParameterValue::materialValue)
        .Field("objectValue", &ParameterValue::objectValue)
        .Field("textureValue", &ParameterValue::textureValue)
        .Field("vector2Value", &ParameterValue::vector2Value)
        .Field("vector3Value", &ParameterValue::vector3Value)
        .Field("tweenParameters", &ParameterValue::tweenParameters)
        .Field("finalCycleOutParameters", &ParameterValue::finalCycleOutParameters)
        .Field("bookmark", &ParameterValue::bookmark)
        .Field("overrideController", &ParameterValue::overrideController);
}

}  // namespace GameLogic
