/*
 * Writes the registered fields of a record as JSON, reads them back and copies them between
 * instances, driven by type descriptors instead of code for each type. Every walk takes the base
 * type before the declared fields and recurses into records, lists and optionals under one depth
 * limit. Writing sends the before-store notices first and then builds the tree; reading fills the
 * fields and sends the after-load notices last. A bad value costs only its own field and is
 * reported and counted, while a missing instance, an unusable root, an unregistered object or an
 * exception fails the whole read. The entry points for text and objects end in the same field
 * functions.
 */
#include "engine/reflect/json_record.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/object.h"
#include "engine/reflect/codecs.h"
#include "engine/reflect/serialization_callback_receiver.h"
#include "engine/reflect/type_registry.h"

// Index: stored forms of plain values (writing, then reading); FieldWriter; FieldReader; the notice
// walk; CopyFields; the public entry points.

namespace engine {

namespace {

/// Deeper nesting is refused, so a record that holds lists of itself cannot exhaust the stack.
constexpr int kMaxRecordDepth = 64;

// An unchecked cast: X must be the exact type behind the pointer, which callers ensure by choosing
// it from the FieldKind.
template <class X>
X& As(void* p) {
    return *static_cast<X*>(p);
}
template <class X>
const X& As(const void* p) {
    return *static_cast<const X*>(p);
}

// ---- Writing plain values -------------------------------------------------------------------------

/// The double nearest the float's shortest text, so that the JSON writer prints that very text.
Json FloatJson(float value) {
    if (!std::isfinite(value)) return Json(static_cast<double>(value));  // written as null: JSON has no NaN
    const std::string text = FloatToShortestText(value);
    double nearest = 0.0;
    // For 0.1f this yields the double 0.1. Widening the float directly would print
    // 0.10000000149011612.
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    return Json(nearest);
}

Json Vector3Json(const Vector3& v) {
    return Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}};
}

// A curve without keys still writes an empty "keys" array. ReadCurve needs it, because it leaves a
// curve alone when the member is absent.
Json CurveJson(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const Keyframe& key : curve.keys)
        keys.push_back(Json{{"time", FloatJson(key.time)},
                            {"value", FloatJson(key.value)},
                            {"inTangent", FloatJson(key.inTangent)},
                            {"outTangent", FloatJson(key.outTangent)}});
    return Json{{"keys", std::move(keys)}};
}

/// Plain values only (kinds with an assign operation).
Json PlainJson(const void* p, FieldKind kind) {
    // The member names and number forms here must match those in ReadPlain, or stored values stop
    // reading back.
    switch (kind) {
        case FieldKind::Bool:
            return Json(As<bool>(p));
        case FieldKind::Int32:
            return Json(As<std::int32_t>(p));
        case FieldKind::Int64:
            return Json(As<std::int64_t>(p));
        case FieldKind::UInt32:
            return Json(As<std::uint32_t>(p));
        case FieldKind::Float:
            return FloatJson(As<float>(p));
        // A double needs no detour through text, since the JSON writer already prints doubles in a
        // form that reads back.
        case FieldKind::Double:
            return Json(As<double>(p));
        case FieldKind::String:
            return Json(As<std::string>(p));
        case FieldKind::Vector2: {
            const auto& v = As<Vector2>(p);
            return Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}};
        }
        case FieldKind::Vector3:
            return Vector3Json(As<Vector3>(p));
        case FieldKind::Vector4: {
            const auto& v = As<Vector4>(p);
            return Json{
                {"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}, {"w", FloatJson(v.w)}};
        }
        case FieldKind::Quaternion: {
            const auto& q = As<Quaternion>(p);
            return Json{
                {"x", FloatJson(q.x)}, {"y", FloatJson(q.y)}, {"z", FloatJson(q.z)}, {"w", FloatJson(q.w)}};
        }
        case FieldKind::Color: {
            const auto& c = As<Color>(p);
            return Json{
                {"r", FloatJson(c.r)}, {"g", FloatJson(c.g)}, {"b", FloatJson(c.b)}, {"a", FloatJson(c.a)}};
        }
        case FieldKind::Color32: {
            const auto& c = As<Color32>(p);
            // Channels are written as whole numbers, the only form ReadPlain accepts for them.
            return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
        }
        case FieldKind::Rect: {
            const auto& r = As<Rect>(p);
            return Json{{"x", FloatJson(r.x)},
                        {"y", FloatJson(r.y)},
                        {"width", FloatJson(r.width)},
                        {"height", FloatJson(r.height)}};
        }
        case FieldKind::Bounds: {
            const auto& b = As<Bounds>(p);
            return Json{{"center", Vector3Json(b.center)}, {"extents", Vector3Json(b.extents)}};
        }
        case FieldKind::AnimationCurve:
            return CurveJson(As<AnimationCurve>(p));
        default:
            // Write sends only kinds with an assign operation here, so the kinds that are not
            // plain do not arrive.
            return Json();
    }
}

// ---- Reading plain values -------------------------------------------------------------------------

/// Why a value could not be read; empty when it was.
using Mismatch = std::optional<std::string>;

// The readers are templates over the JSON class because ReadFields accepts both Json and
// nlohmann::json. This makes the tail of a message, such as "found string".
template <class J>
std::string Found(const J& json) {
    return std::string("found ") + json.type_name();
}

template <class N, class J>
Mismatch ReadInteger(const J& json, N& out) {
    constexpr auto kMax = std::numeric_limits<N>::max();
    constexpr auto kMin = std::numeric_limits<N>::min();
    // The unsigned test comes first because the integer test below is also true for unsigned
    // numbers, and values above the int64 range would be misread there. For an 8-bit target, 300
    // is refused against 255.
    if (json.is_number_unsigned()) {
        const auto value = json.template get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(kMax))
            return "integer " + std::to_string(value) + " out of range";
        out = static_cast<N>(value);
        return std::nullopt;
    }
    if (json.is_number_integer()) {
        const auto value = json.template get<std::int64_t>();
        // The lower bound catches -1 for an unsigned target. The upper one is compared unsigned,
        // and only for positive values, since a negative number would turn into a huge one.
        if (value < static_cast<std::int64_t>(kMin) ||
            (value > 0 && static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(kMax)))
            return "integer " + std::to_string(value) + " out of range";
        out = static_cast<N>(value);
        return std::nullopt;
    }
    // Numbers stored as floating point end here too, so 3.0 is not taken for 3.
    return "expected an integer, " + Found(json);
}

template <class N, class J>
Mismatch ReadReal(const J& json, N& out) {
    // Whole numbers are accepted, but null is not: a non-finite number, which is written as null,
    // leaves the field unchanged when read back.
    if (!json.is_number()) return "expected a number, " + Found(json);
    out = static_cast<N>(json.template get<double>());
    return std::nullopt;
}

/// Named number members of an object into `values`; members that are absent keep their value.
template <class N, std::size_t Count, class J>
Mismatch ReadMembers(const J& json, const std::array<const char*, Count>& names,
                     std::array<N, Count>& values) {
    if (!json.is_object()) return "expected an object, " + Found(json);
    // Works on a copy, so that a bad third member does not leave the first two already changed.
    std::array<N, Count> staged = values;
    for (std::size_t i = 0; i < Count; ++i) {
        const auto it = json.find(names[i]);
        if (it == json.end()) continue;
        Mismatch bad;
        if constexpr (std::is_floating_point_v<N>)
            bad = ReadReal(*it, staged[i]);
        else
            bad = ReadInteger(*it, staged[i]);
        // Puts the member in front of the reason, as in "y: expected a number, found string";
        // callers add their own part of the path before it.
        if (bad) return std::string(names[i]) + ": " + *bad;
    }
    values = staged;
    return std::nullopt;
}

template <class J>
Mismatch ReadVector3(const J& json, Vector3& v) {
    // Starts from the current components, so {"y": 2} changes y and keeps x and z.
    std::array<float, 3> f{v.x, v.y, v.z};
    if (auto bad = ReadMembers(json, std::array{"x", "y", "z"}, f)) return bad;
    v = {f[0], f[1], f[2]};
    return std::nullopt;
}

template <class J>
Mismatch ReadCurve(const J& json, AnimationCurve& curve) {
    if (!json.is_object()) return "expected an object, " + Found(json);
    const auto it = json.find("keys");
    // No "keys" member counts as success and keeps the present keys.
    if (it == json.end()) return std::nullopt;
    if (!it->is_array()) return "keys: expected an array, " + Found(*it);
    std::vector<Keyframe> keys;
    for (const auto& item : *it) {
        // Every key starts from zeros, so a member missing from a stored key reads as 0 and not as
        // some earlier value.
        std::array<float, 4> f{};
        // The number of keys read so far is also the index of the bad one, giving for example
        // "keys[2].value: expected a number, found string".
        if (auto bad = ReadMembers(item, std::array{"time", "value", "inTangent", "outTangent"}, f))
            return "keys[" + std::to_string(keys.size()) + "]." + *bad;
        keys.emplace_back(f[0], f[1], f[2], f[3]);
    }
    // Replaced only after every item has been read, so one bad key keeps the whole old curve.
    curve.keys = std::move(keys);
    return std::nullopt;
}

/// Plain values only; `p` is unchanged when a mismatch comes back.
template <class J>
Mismatch ReadPlain(void* p, FieldKind kind, const J& json) {
    // Each case checks or stages the value before it stores it; that is what lets the caller
    // report a field as left unchanged.
    switch (kind) {
        case FieldKind::Bool:
            if (!json.is_boolean()) return "expected a boolean, " + Found(json);
            As<bool>(p) = json.template get<bool>();
            return std::nullopt;
        case FieldKind::Int32:
            return ReadInteger(json, As<std::int32_t>(p));
        case FieldKind::Int64:
            return ReadInteger(json, As<std::int64_t>(p));
        case FieldKind::UInt32:
            return ReadInteger(json, As<std::uint32_t>(p));
        case FieldKind::Float:
            return ReadReal(json, As<float>(p));
        case FieldKind::Double:
            return ReadReal(json, As<double>(p));
        case FieldKind::String:
            if (!json.is_string()) return "expected a string, " + Found(json);
            As<std::string>(p) = json.template get<std::string>();
            return std::nullopt;
        case FieldKind::Vector2: {
            auto& v = As<Vector2>(p);
            std::array<float, 2> f{v.x, v.y};
            if (auto bad = ReadMembers(json, std::array{"x", "y"}, f)) return bad;
            v = {f[0], f[1]};
            return std::nullopt;
        }
        case FieldKind::Vector3:
            return ReadVector3(json, As<Vector3>(p));
        case FieldKind::Vector4: {
            auto& v = As<Vector4>(p);
            std::array<float, 4> f{v.x, v.y, v.z, v.w};
            if (auto bad = ReadMembers(json, std::array{"x", "y", "z", "w"}, f)) return bad;
            v = {f[0], f[1], f[2], f[3]};
            return std::nullopt;
        }
        case FieldKind::Quaternion: {
            auto& q = As<Quaternion>(p);
            std::array<float, 4> f{q.x, q.y, q.z, q.w};
            if (auto bad = ReadMembers(json, std::array{"x", "y", "z", "w"}, f)) return bad;
            q = {f[0], f[1], f[2], f[3]};
            return std::nullopt;
        }
        case FieldKind::Color: {
            auto& c = As<Color>(p);
            std::array<float, 4> f{c.r, c.g, c.b, c.a};
            if (auto bad = ReadMembers(json, std::array{"r", "g", "b", "a"}, f)) return bad;
            c = {f[0], f[1], f[2], f[3]};
            return std::nullopt;
        }
        case FieldKind::Color32: {
            auto& c = As<Color32>(p);
            // The 8-bit element type makes ReadMembers choose the integer reader, which limits
            // each channel to 0 to 255.
            std::array<std::uint8_t, 4> b{c.r, c.g, c.b, c.a};
            if (auto bad = ReadMembers(json, std::array{"r", "g", "b", "a"}, b)) return bad;
            c = {b[0], b[1], b[2], b[3]};
            return std::nullopt;
        }
        case FieldKind::Rect: {
            auto& r = As<Rect>(p);
            std::array<float, 4> f{r.x, r.y, r.width, r.height};
            if (auto bad = ReadMembers(json, std::array{"x", "y", "width", "height"}, f)) return bad;
            r.x = f[0];
            r.y = f[1];
            r.width = f[2];
            r.height = f[3];
            return std::nullopt;
        }
        case FieldKind::Bounds: {
            if (!json.is_object()) return "expected an object, " + Found(json);
            // Both vectors go into a copy, so a good centre is not stored when the extents turn
            // out to be bad.
            Bounds staged = As<Bounds>(p);
            if (const auto it = json.find("center"); it != json.end())
                if (auto bad = ReadVector3(*it, staged.center)) return "center." + *bad;
            if (const auto it = json.find("extents"); it != json.end())
                if (auto bad = ReadVector3(*it, staged.extents)) return "extents." + *bad;
            As<Bounds>(p) = staged;
            return std::nullopt;
        }
        case FieldKind::AnimationCurve:
            return ReadCurve(json, As<AnimationCurve>(p));
        default:
            return "not a plain value";
    }
}

// ---- FieldWriter ------------------------------------------------------------------------------------

class FieldWriter {
  public:
    // Keeps a reference to the options, which must outlive the writer.
    explicit FieldWriter(const JsonWriteOptions& options) : _options(options) {}

    Json Record(const void* instance, const TypeInfo& type, int depth) const {
        Json out = Json::object();
        // Depth counts records inside records, with the root at 0; lists and optionals add nothing
        // themselves. Beyond the limit an empty object is written in place of the record.
        if (depth > kMaxRecordDepth) {
            Log::Error("JSON: records nested deeper than " + std::to_string(kMaxRecordDepth) + " at " +
                       type.FullName() + "; the rest is left out");
            return out;
        }
        Members(out, instance, type, depth);
        return out;
    }

  private:
    void Members(Json& out, const void* instance, const TypeInfo& type, int depth) const {
        // Base members go into the same flat object, ahead of the declared ones. A declared field
        // with the name of a base field would overwrite its entry.
        if (const TypeInfo* base = type.Base()) Members(out, type.ToBase(instance), *base, depth);
        // The const_cast is there because address takes a mutable pointer; the writer only reads
        // through it.
        for (const FieldInfo& field : type.DeclaredFields())
            if (auto value = Write(field.address(const_cast<void*>(instance)), *field.type, depth))
                out[field.name] = std::move(*value);
    }

    /// None: the member is left out.
    std::optional<Json> Write(const void* p, const FieldType& t, int depth) const {
        if (t.IsPlainValue()) return PlainJson(p, t.kind);
        switch (t.kind) {
            case FieldKind::Enum: {
                const std::int64_t number = t.enumGet(p);
                // The number is written when names are switched off, when the enumeration is not
                // registered and when the value has no name. ReadEnum accepts both forms.
                if (const TypeInfo* type = t.Type(); type != nullptr && _options.enumsAsNames)
                    if (const std::string* name = type->EnumNameOf(number)) return Json(*name);
                return Json(number);
            }
            case FieldKind::Reference: {
                // Without a reference writer the member is left out, and a later read keeps
                // whatever the field holds.
                if (_options.refs == nullptr) return std::nullopt;
                Object* target = t.refGet(p);
                // The two forms differ on reading: null clears the reference, while an omitted
                // member leaves it as it was.
                if (target == nullptr)
                    return _options.omitAbsent ? std::nullopt : std::optional<Json>(nullptr);
                return _options.refs->WriteRef(*target, t.Type());
            }
            case FieldKind::Record: {
                const TypeInfo* type = t.Type();
                // Without a registered type there is no list of fields to walk, so nothing could
                // be written.
                if (type == nullptr) {
                    Log::Error("JSON: a field holds a record type that is not registered; it is left out");
                    return std::nullopt;
                }
                return Record(p, *type, depth + 1);
            }
            case FieldKind::List: {
                // Leaves out the whole list. Without this test each item would come back as none
                // and the array would be filled with nulls.
                if (t.item->kind == FieldKind::Reference && _options.refs == nullptr) return std::nullopt;
                Json out = Json::array();
                void* list = const_cast<void*>(p);
                for (std::size_t i = 0, n = t.count(p); i < n; ++i) {
                    // A std::vector<bool> has no item addresses to pass on, so its bits are
                    // fetched by index.
                    if (t.IsBitList()) {
                        out.push_back(t.bitGet(p, i));
                    } else {
                        auto item = Write(t.itemAt(list, i), *t.item, depth);
                        out.push_back(item ? std::move(*item) : Json(nullptr));  // keep the indices
                    }
                }
                return out;
            }
            case FieldKind::Optional:
                // An explicit null empties the optional on reading; an omitted one leaves the
                // optional there untouched.
                if (t.count(p) == 0) return _options.omitAbsent ? std::nullopt : std::optional<Json>(nullptr);
                return Write(t.itemAt(const_cast<void*>(p), 0), *t.item, depth);
            default:
                return std::nullopt;
        }
    }

    const JsonWriteOptions& _options;
};

// ---- FieldReader ------------------------------------------------------------------------------------

void Report(const JsonReadOptions& options, LogLevel level, const std::string& message) {
    // The context goes in front of every line, whether a report callback takes it or the log does.
    // With a callback set, nothing is logged here.
    const std::string line = options.context + message;
    if (options.report)
        options.report(level, line);
    else
        Log::Write(level, line, options.logContext);
}

// Fills an instance from JSON and counts what went wrong. The count runs over the reader's whole
// life, so one read uses one reader. It keeps a reference to the options, which must stay alive
// meanwhile.
class FieldReader {
  public:
    explicit FieldReader(const JsonReadOptions& options) : _options(options) {}

    int Problems() const { return _problems; }

    template <class J>
    void Record(void* instance, const TypeInfo& type, const J& json, const std::string& path, int depth) {
        // The same limit as in the writer, but here the nested record keeps its current values.
        if (depth > kMaxRecordDepth) {
            Problem(LogLevel::Error, path,
                    "records nested deeper than " + std::to_string(kMaxRecordDepth) + "; not read");
            return;
        }
        // The base reads from the same JSON object at the same depth, because the writer stores
        // all levels flat.
        if (const TypeInfo* base = type.Base()) Record(type.ToBase(instance), *base, json, path, depth);
        for (const FieldInfo& field : type.DeclaredFields()) {
            // Looks up by field name, so members order does not matter and JSON members without a
            // field are ignored silently. A field without a member keeps its value. The path grows
            // on the way down, as in "Type.list[2].name".
            const auto it = json.find(field.name);
            if (it != json.end())
                Read(field.address(instance), *field.type, *it, path + "." + field.name, depth);
        }
    }

  private:
    // Every problem that counts passes through here, which keeps the total in step with the lines
    // reported.
    void Problem(LogLevel level, const std::string& path, const std::string& message) {
        ++_problems;
        Report(_options, level, "field '" + path + "': " + message);
    }

    // Returns false so that a reader can report and leave in one statement. Use it only where the
    // value really has not been touched.
    bool Unchanged(const std::string& path, const std::string& why) {
        Problem(LogLevel::Warning, path, why + "; left unchanged");
        return false;
    }

    /// False when the value was left as it was.
    template <class J>
    bool Read(void* p, const FieldType& t, const J& json, const std::string& path, int depth) {
        if (t.IsPlainValue()) {
            const Mismatch bad = ReadPlain(p, t.kind, json);
            return bad ? Unchanged(path, *bad) : true;
        }
        switch (t.kind) {
            case FieldKind::Enum:
                return ReadEnum(p, t, json, path);
            case FieldKind::Reference:
                return ReadReference(p, t, json, path);
            case FieldKind::Record: {
                const TypeInfo* type = t.Type();
                if (type == nullptr) {
                    Problem(LogLevel::Error, path, "its record type is not registered; not read");
                    return false;
                }
                if (!json.is_object()) return Unchanged(path, "expected an object, " + Found(json));
                // True even if fields inside had problems, since those were reported on their own.
                // An optional around the record therefore stays filled.
                Record(p, *type, json, path, depth + 1);
                return true;
            }
            case FieldKind::List:
                return ReadList(p, t, json, path, depth);
            case FieldKind::Optional: {
                // Null is taken by the outermost optional before its item type gets to see it.
                if (json.is_null()) {
                    t.resize(p, 0);
                    return true;
                }
                // Remembers whether there was a value. An existing one is read over in place, so
                // members absent from the JSON keep their contents.
                const bool had = t.count(p) == 1;
                t.resize(p, 1);
                if (Read(t.itemAt(p, 0), *t.item, json, path, depth)) return true;
                // Undoes the default item made for the attempt; otherwise a failed read would turn
                // an absent value into a present one.
                if (!had) t.resize(p, 0);
                return false;
            }
            default:
                return false;
        }
    }

    template <class J>
    bool ReadEnum(void* p, const FieldType& t, const J& json, const std::string& path) {
        if (json.is_number_integer()) {
            std::int64_t number = 0;
            if (auto bad = ReadInteger(json, number)) return Unchanged(path, *bad);
            // The number is stored even if no registered name has it, which matches the number the
            // writer falls back to.
            t.enumSet(p, number);
            return true;
        }
        if (!json.is_string()) return Unchanged(path, "expected a value name or number, " + Found(json));
        const std::string name = json.template get<std::string>();
        const TypeInfo* type = t.Type();
        // Names can be looked up only in a registered enumeration; an unregistered one can still
        // be read from numbers.
        const auto value = type != nullptr ? type->EnumValueOf(name) : std::nullopt;
        if (!value)
            return Unchanged(
                path, "'" + name + "' is not a value of " +
                          (type != nullptr ? type->FullName() : std::string("an unregistered enumeration")));
        t.enumSet(p, *value);
        return true;
    }

    template <class J>
    bool ReadReference(void* p, const FieldType& t, const J& json, const std::string& path) {
        // Counts as success and reports nothing, the counterpart of the writer leaving references
        // out when it has no one to write them.
        if (_options.refs == nullptr) return true;
        if (json.is_null()) {
            t.refSet(p, nullptr);
            return true;
        }
        const TypeInfo* target = t.Type();
        Object* object = nullptr;
        std::string named;
        // Both searches fall back to end() for anything but an object, so a string or number
        // reaches the error branch below.
        const auto ref = json.is_object() ? json.find("ref") : json.end();
        const auto asset = json.is_object() ? json.find("asset") : json.end();
        // An integer "ref" wins when both members are present. A "ref" of another type is passed
        // over and "asset" gets its turn.
        if (ref != json.end() && ref->is_number_integer()) {
            const auto id = ref->template get<std::int64_t>();
            named = "{\"ref\": " + std::to_string(id) + "}";
            object = _options.refs->ResolveLocal(id, target);
        } else if (asset != json.end() && asset->is_string()) {
            const auto name = asset->template get<std::string>();
            named = "asset '" + name + "'";
            // The filter works from the C++ type, so a resolver can judge the asset even when
            // target is null because the type is unregistered.
            object = _options.refs->ResolveFieldAsset(name, target, t.refAccepts);
        } else {
            Problem(LogLevel::Error, path,
                    "expected {\"ref\": id}, {\"asset\": name} or null, " + Found(json) + "; left unchanged");
            return false;
        }
        const std::string wanted = t.TargetName();
        // The reference is not cleared here; it keeps the target it had before the read.
        if (object == nullptr) {
            Problem(LogLevel::Error, path, "dangling reference " + named + " (wants " + wanted + ")");
            return false;
        }
        // The cast inside refSet is the final check of the type, whatever the resolver returned.
        // When it says no, the old target stays.
        if (!t.refSet(p, object)) {
            const TypeInfo* actual = TypeRegistry::TypeOf(*object);
            Problem(LogLevel::Error, path,
                    named + " is '" + object->name + "' (" +
                        (actual != nullptr ? actual->FullName() : "unregistered") + "), not a " + wanted);
            return false;
        }
        return true;
    }

    template <class J>
    bool ReadList(void* p, const FieldType& t, const J& json, const std::string& path, int depth) {
        if (t.item->kind == FieldKind::Reference && _options.refs == nullptr) return true;
        // Tested before the list is resized, so a value of the wrong form does not empty it.
        if (!json.is_array()) return Unchanged(path, "expected an array, " + Found(json));
        std::size_t count = json.size();
        // A std::array cannot change its length. With five items for three places, the last two
        // are ignored; with two items, the third place keeps its value. Both cases give a warning.
        if (t.fixedCount > 0) {
            if (count != t.fixedCount)
                Problem(LogLevel::Warning, path,
                        "holds " + std::to_string(count) + " items for " + std::to_string(t.fixedCount) +
                            " places");
            count = std::min(count, t.fixedCount);
        } else {
            // Resizing straight to the new count would keep old items, and their values would show
            // through wherever the JSON omits a member.
            t.resize(p, 0);  // a list that is present is replaced whole, with fresh items
            t.resize(p, count);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto& item = json[i];
            const std::string itemPath = path + "[" + std::to_string(i) + "]";
            if (!t.IsBitList()) {
                // The result is ignored on purpose of keeping positions: a bad item is reported
                // and stays in its place, so the items after it keep their indices.
                Read(t.itemAt(p, i), *t.item, item, itemPath, depth);
            } else if (item.is_boolean()) {
                t.bitSet(p, i, item.template get<bool>());
            } else {
                Unchanged(itemPath, "expected a boolean, " + Found(item));
            }
        }
        return true;
    }

    // Held by reference like the writer's options, so the caller's options must live as long as
    // the reader.
    const JsonReadOptions& _options;
    int _problems = 0;
};

// ---- Notices ----------------------------------------------------------------------------------------

template <class Visit>
void WalkRecord(void* instance, const TypeInfo& type, const Visit& visit, int depth);

template <class Visit>
void WalkValue(void* p, const FieldType& t, const Visit& visit, int depth) {
    if (t.kind == FieldKind::Record) {
        if (const TypeInfo* type = t.Type()) WalkRecord(p, *type, visit, depth + 1);
        return;
    }
    // Values that can hold no record end here. So do bit lists, whose items have no address to
    // walk into.
    if ((t.kind != FieldKind::List && t.kind != FieldKind::Optional) || t.IsBitList()) return;
    const FieldKind item = t.item->kind;
    // Looks at the item type once, so a long list of numbers or references is skipped without
    // visiting its items.
    if (item != FieldKind::Record && item != FieldKind::List && item != FieldKind::Optional) return;
    // The count is taken once. The record that holds this list is visited only after the loop, so
    // a notice that rebuilds its own list does not disturb it.
    for (std::size_t i = 0, n = t.count(p); i < n; ++i) WalkValue(t.itemAt(p, i), *t.item, visit, depth);
}

template <class Visit>
void WalkMembers(void* instance, const TypeInfo& type, const Visit& visit, int depth) {
    // Goes up through WalkMembers and not WalkRecord, so a record is visited once under its full
    // type and not again for each base.
    if (const TypeInfo* base = type.Base()) WalkMembers(type.ToBase(instance), *base, visit, depth);
    for (const FieldInfo& field : type.DeclaredFields())
        WalkValue(field.address(instance), *field.type, visit, depth);
}

/// Post-order: every record inside is visited before the one that holds it.
template <class Visit>
void WalkRecord(void* instance, const TypeInfo& type, const Visit& visit, int depth) {
    // Records past the limit get no notice; the writer and the reader skip their fields as well.
    if (depth > kMaxRecordDepth) return;
    WalkMembers(instance, type, visit, depth);
    visit(instance, type);
}

template <class Notice>
void Notify(void* instance, const TypeInfo& type, Notice notice, const char* what) {
    if (instance == nullptr) return;
    // An exception from a notice is logged and goes no further, so the store or load continues. It
    // does end the walk: records not yet visited, the outermost included, get no notice.
    try {
        WalkRecord(
            instance, type,
            [&](void* record, const TypeInfo& recordType) {
                // Receiver gives null for a record that takes no notices, and such a record is
                // passed over.
                if (ISerializationCallbackReceiver* receiver = recordType.Receiver(record)) notice(*receiver);
            },
            0);
    } catch (const std::exception& e) {
        Log::Error(std::string("JSON: ") + what + " notice of " + type.FullName() + " threw: " + e.what());
    }
}

// ---- CopyFields -------------------------------------------------------------------------------------

void CopyRecord(const TypeInfo& type, const void* source, void* destination, const RefRemap& remap,
                int depth);

// Both pointers must hold the type that t describes. Plain values are assigned whole; everything
// else is taken apart so that references can be remapped wherever they sit.
void CopyValue(const FieldType& t, const void* source, void* destination, const RefRemap& remap, int depth) {
    // itemAt takes a mutable pointer; the source is still only read.
    void* from = const_cast<void*>(source);
    if (t.IsPlainValue()) {
        t.assign(destination, source);
        return;
    }
    switch (t.kind) {
        case FieldKind::Enum:
            t.enumSet(destination, t.enumGet(source));
            return;
        case FieldKind::Reference: {
            Object* target = t.refGet(source);
            // The remap may be empty, in which case targets are carried over as they are. It is
            // not called for a null target.
            if (target != nullptr && remap) target = remap(target);
            // If the remapped object has the wrong type, the reference is cleared; otherwise the
            // destination would keep its old target, which has nothing to do with the source.
            if (!t.refSet(destination, target)) t.refSet(destination, nullptr);
            return;
        }
        case FieldKind::Record:
            // An unregistered record has no known fields, so the destination's value stays as it
            // is.
            if (const TypeInfo* type = t.Type()) CopyRecord(*type, source, destination, remap, depth + 1);
            return;
        case FieldKind::List:
        case FieldKind::Optional: {
            std::size_t count = t.count(source);
            // An array is copied place by place. A growable list or an optional first takes the
            // source's count, so extra items at the destination disappear.
            if (t.fixedCount > 0)
                count = std::min(count, t.fixedCount);
            else
                t.resize(destination, count);
            for (std::size_t i = 0; i < count; ++i) {
                if (t.IsBitList())
                    t.bitSet(destination, i, t.bitGet(source, i));
                else
                    CopyValue(*t.item, t.itemAt(from, i), t.itemAt(destination, i), remap, depth);
            }
            return;
        }
        default:
            return;
    }
}

void CopyRecord(const TypeInfo& type, const void* source, void* destination, const RefRemap& remap,
                int depth) {
    // Past the limit the destination record keeps what it had.
    if (depth > kMaxRecordDepth) return;
    // Both pointers are converted, since a base part need not begin at the same address as the
    // whole object.
    if (const TypeInfo* base = type.Base())
        CopyRecord(*base, type.ToBase(source), type.ToBase(destination), remap, depth);
    for (const FieldInfo& field : type.DeclaredFields())
        CopyValue(*field.type, field.address(const_cast<void*>(source)), field.address(destination), remap,
                  depth);
}

// ---- Entry points -----------------------------------------------------------------------------------

JsonReadResult Failure(const JsonReadOptions& options, const TypeInfo* type, const std::string& why) {
    // The same text is reported and returned, though the returned one lacks the context that
    // Report adds. The type may be null when an object's type was not found.
    const std::string message =
        "JSON: cannot read " + (type != nullptr ? type->FullName() : std::string("a record")) + ": " + why;
    Report(options, LogLevel::Error, message);
    return {false, message, 0};
}

template <class J>
JsonReadResult ReadFieldsFrom(void* instance, const TypeInfo& type, const J& json,
                              const JsonReadOptions& options) {
    // Both checks come before any field is touched, so these failures leave the instance as it
    // was.
    if (instance == nullptr) return Failure(options, &type, "no instance");
    if (!json.is_object())
        return Failure(options, &type, std::string("expected a JSON object, found ") + json.type_name());
    FieldReader reader(options);
    // Guards against exceptions from resolvers and callbacks as well as from the JSON library.
    // Fields read before the throw keep their new values, and no after-load notice is sent.
    try {
        // The full type name starts every path, so a message names the record as well as the
        // field.
        reader.Record(instance, type, json, type.FullName(), 0);
    } catch (const std::exception& e) {
        return Failure(options, &type, e.what());
    }
    // Sent even if some fields had problems, and only once all are filled, so a receiver can
    // rebuild its state from the complete record.
    if (options.notifyAfterLoad) NotifyAfterLoad(instance, type);
    // Success here means that the read ran to its end. A caller that needs every field right must
    // also look at the problem count.
    return {true, {}, reader.Problems()};
}

}  // namespace

Json WriteFields(const void* instance, const TypeInfo& type, const JsonWriteOptions& options) {
    // A null instance gives an empty object. Otherwise the record may be changed despite the const
    // pointer, because the notices receive it as mutable, so it must not be an object defined
    // const.
    if (instance == nullptr) return Json::object();
    // The notice may refresh stored mirrors (a map's key and value lists) before they are read.
    NotifyBeforeStore(const_cast<void*>(instance), type);
    return FieldWriter(options).Record(instance, type, 0);
}

std::string ToJson(const void* instance, const TypeInfo& type, const JsonWriteOptions& options) {
    // An indent of 4 spreads the text over lines and -1 keeps it on one. The replace handler turns
    // ill-formed UTF-8 in a string into U+FFFD, where the default would throw.
    return WriteFields(instance, type, options)
        .dump(options.pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

std::string ObjectToJson(const Object& object, const JsonWriteOptions& options) {
    const TypeInfo* type = TypeRegistry::TypeOf(object);
    if (type == nullptr) {
        // Still returns text that parses, so a caller that ignores the log stores an empty record
        // and not broken JSON.
        Log::Error("JSON: '" + object.name + "' is of an unregistered type; written as {}", &object);
        return "{}";
    }
    // FromObject converts the Object pointer into one to the registered type, which is what the
    // field addresses are worked out from.
    return ToJson(type->FromObject(&object), *type, options);
}

JsonReadResult ReadFields(void* instance, const TypeInfo& type, const Json& json,
                          const JsonReadOptions& options) {
    // Both ReadFields overloads share one template, so the two JSON classes follow the same rules
    // and give the same messages.
    return ReadFieldsFrom(instance, type, json, options);
}

JsonReadResult ReadFields(void* instance, const TypeInfo& type, const nlohmann::json& json,
                          const JsonReadOptions& options) {
    return ReadFieldsFrom(instance, type, json, options);
}

JsonReadResult FromJson(void* instance, const TypeInfo& type, std::string_view text,
                        const JsonReadOptions& options) {
    Json json;
    // Parsing is finished before the instance is touched, so malformed text changes no field.
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        return Failure(options, &type, std::string("not valid JSON: ") + e.what());
    }
    return ReadFields(instance, type, json, options);
}

JsonReadResult ObjectFromJson(Object& object, std::string_view text, const JsonReadOptions& options) {
    const TypeInfo* type = TypeRegistry::TypeOf(object);
    // Passes no type, so the message speaks of "a record" and names the object instead.
    if (type == nullptr) return Failure(options, nullptr, "'" + object.name + "' is of an unregistered type");
    return FromJson(type->FromObject(&object), *type, text, options);
}

// WriteFields already calls this. It runs through nested records first, so a holder's notice sees
// the records inside it already prepared.
void NotifyBeforeStore(void* instance, const TypeInfo& type) {
    Notify(
        instance, type, [](ISerializationCallbackReceiver& r) { r.OnBeforeSerialize(); }, "before-store");
}

// Reading with notifyAfterLoad off leaves this call to the caller, for instance when several
// records must be filled before any of them reacts.
void NotifyAfterLoad(void* instance, const TypeInfo& type) {
    Notify(
        instance, type, [](ISerializationCallbackReceiver& r) { r.OnAfterDeserialize(); }, "after-load");
}

void CopyFields(const TypeInfo& type, const void* source, void* destination, const RefRemap& remap) {
    // Copying a record onto itself does nothing and sends no notice.
    if (source == nullptr || destination == nullptr || source == destination) return;
    CopyRecord(type, source, destination, remap, 0);
    // Only registered fields were copied, so the destination gets the chance to rebuild whatever
    // it derives from them. The source gets no before-store notice, so lists that mirror other
    // state must be up to date before the call.
    NotifyAfterLoad(destination, type);
}

const TypeInfo* FindTypeForJson(std::type_index type) {
    const TypeInfo* info = TypeRegistry::FindFor(type);
    // The logged name is the implementation's own type name, which may be mangled. The caller
    // still has to handle the null that follows.
    if (info == nullptr) Log::Error(std::string("JSON: type ") + type.name() + " is not registered");
    return info;
}

}  // namespace engine
