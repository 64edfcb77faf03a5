/*
 * Wraps bridge handles in owning objects and turns untyped results into typed reads. Calls and
 * field reads go to the bridge with the held handle, and the matching As function then checks the
 * result's kind. Errors from the bridge pass through unchanged; a wrong kind gets a message of its
 * own. Ownership is one flag beside the handle: it decides whether Reset releases, and it moves
 * along with the handle.
 */
#include "platform/android/java_object.h"

#include <utility>

#include "platform/android/android_bridge.h"

namespace platform::android {
namespace {

template <class T>
Read<T> Fail(std::string error) {
    Read<T> read;
    read.error = std::move(error);
    return read;
}

template <class T>
Read<T> Done(T value) {
    Read<T> read;
    read.ok = true;
    read.value = std::move(value);
    return read;
}

// A result of the wrong kind is refused. When it is an object, its handle was still handed to us, so it
// is released here: nobody else will.
std::string WrongKind(std::string_view member, const JavaValue& value, const char* wanted) {
    if (const ObjectHandle handle = value.AsHandle(); !handle.IsNull()) AndroidBridge::Get().Release(handle);
    return "'" + std::string(member) + "' holds " + ToString(value.kind()) + ", not " + wanted;
}

// The shared path for kinds that do not accept null. The test is whether get found a value, not
// what the value is, so 0 and false are successful reads.
template <class T, class Get>
Read<T> Strict(const CallResult& result, std::string_view member, const char* wanted, Get get) {
    if (!result) return Fail<T>(result.error);
    if (auto value = get(result.value)) return Done<T>(*value);
    return Fail<T>(WrongKind(member, result.value, wanted));
}

}  // namespace

// The view does not keep the handle alive: once the owner releases it, IsAlive turns false. Moving
// the view keeps it a borrowed one.
JavaObject JavaObject::Borrow(ObjectHandle handle) {
    JavaObject view;
    view._handle = handle;
    view._owned = false;
    return view;
}

JavaObject::~JavaObject() {
    Reset();
}

// The source is left empty and not owning, so its destructor releases nothing and the handle has a
// single owner.
JavaObject::JavaObject(JavaObject&& other) noexcept
    : _handle(std::exchange(other._handle, {})), _owned(std::exchange(other._owned, false)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    // Without this test a self-move would release the handle and leave the object empty.
    if (this != &other) {
        // The handle held so far must be given back before it is overwritten, or it would stay
        // live in the bridge.
        Reset();
        _handle = std::exchange(other._handle, {});
        _owned = std::exchange(other._owned, false);
    }
    return *this;
}

void JavaObject::Reset() {
    // A borrowed handle is only forgotten, since its owner releases it.
    if (_owned && !_handle.IsNull()) AndroidBridge::Get().Release(_handle);
    // Clearing both makes a repeated Reset, or the destructor after one, do nothing.
    _handle = {};
    _owned = false;
}

// If the handle was owned, the caller must now release it. If it was borrowed, it still belongs to
// its first owner.
ObjectHandle JavaObject::Detach() {
    _owned = false;
    return std::exchange(_handle, {});
}

bool JavaObject::IsAlive() const {
    // Asks the bridge, because a handle can be held here and yet be gone after a release elsewhere
    // or a bridge reset; IsNull would not show that.
    return AndroidBridge::Get().IsAlive(_handle);
}

Read<JavaObject> JavaObject::New(std::string_view className, std::vector<JavaValue> args) {
    // The new object arrives as a handle in the result, and the returned JavaObject owns it.
    return AsObject(AndroidBridge::Get().New(className, std::move(args)), "<init>");
}

Read<JavaObject> JavaObject::GetStaticObject(std::string_view className, std::string_view field) {
    return AsObject(AndroidBridge::Get().GetStaticField(className, field), field);
}

CallResult JavaObject::Call(std::string_view method, std::vector<JavaValue> args) const {
    return AndroidBridge::Get().Call(_handle, method, std::move(args));
}

Read<std::optional<std::string>> JavaObject::CallText(std::string_view method,
                                                      std::vector<JavaValue> args) const {
    return AsText(Call(method, std::move(args)), method);
}
Read<std::int32_t> JavaObject::CallInt(std::string_view method, std::vector<JavaValue> args) const {
    return AsInt(Call(method, std::move(args)), method);
}
Read<std::int64_t> JavaObject::CallLong(std::string_view method, std::vector<JavaValue> args) const {
    return AsLong(Call(method, std::move(args)), method);
}
Read<bool> JavaObject::CallBool(std::string_view method, std::vector<JavaValue> args) const {
    return AsBool(Call(method, std::move(args)), method);
}
Read<float> JavaObject::CallFloat(std::string_view method, std::vector<JavaValue> args) const {
    return AsFloat(Call(method, std::move(args)), method);
}
Read<JavaObject> JavaObject::CallObject(std::string_view method, std::vector<JavaValue> args) const {
    // The returned object has a handle of its own and can outlive this one.
    return AsObject(Call(method, std::move(args)), method);
}

Read<std::optional<std::string>> JavaObject::GetText(std::string_view field) const {
    return AsText(AndroidBridge::Get().GetField(_handle, field), field);
}
Read<std::int32_t> JavaObject::GetInt(std::string_view field) const {
    return AsInt(AndroidBridge::Get().GetField(_handle, field), field);
}
Read<std::int64_t> JavaObject::GetLong(std::string_view field) const {
    return AsLong(AndroidBridge::Get().GetField(_handle, field), field);
}
Read<bool> JavaObject::GetBool(std::string_view field) const {
    return AsBool(AndroidBridge::Get().GetField(_handle, field), field);
}
Read<JavaObject> JavaObject::GetObject(std::string_view field) const {
    return AsObject(AndroidBridge::Get().GetField(_handle, field), field);
}

// Does not go through Strict, because null is a valid answer here: ok with no text means null,
// while a failed read means an error or another kind.
Read<std::optional<std::string>> JavaObject::AsText(const CallResult& result, std::string_view member) {
    if (!result) return Fail<std::optional<std::string>>(result.error);
    if (result.value.IsNull()) return Done<std::optional<std::string>>(std::nullopt);
    if (auto text = result.value.AsText()) return Done<std::optional<std::string>>(std::move(*text));
    return Fail<std::optional<std::string>>(WrongKind(member, result.value, "text"));
}
Read<std::int32_t> JavaObject::AsInt(const CallResult& result, std::string_view member) {
    return Strict<std::int32_t>(result, member, "int", [](const JavaValue& v) { return v.AsInt(); });
}
Read<std::int64_t> JavaObject::AsLong(const CallResult& result, std::string_view member) {
    return Strict<std::int64_t>(result, member, "long", [](const JavaValue& v) { return v.AsLong(); });
}
Read<bool> JavaObject::AsBool(const CallResult& result, std::string_view member) {
    return Strict<bool>(result, member, "bool", [](const JavaValue& v) { return v.AsBool(); });
}
Read<float> JavaObject::AsFloat(const CallResult& result, std::string_view member) {
    return Strict<float>(result, member, "float", [](const JavaValue& v) { return v.AsFloat(); });
}

// Success does not promise an object, so callers check the Read first and then IsNull on its
// value.
Read<JavaObject> JavaObject::AsObject(const CallResult& result, std::string_view member) {
    if (!result) return Fail<JavaObject>(result.error);
    if (result.value.IsNull()) return Done<JavaObject>(JavaObject());
    const ObjectHandle handle = result.value.AsHandle();
    // A non-null value without a handle, such as a number, is refused here.
    if (handle.IsNull()) return Fail<JavaObject>(WrongKind(member, result.value, "object"));
    // Convert a result only once: a second JavaObject made from it would own the same handle, and
    // the first to go would leave the other with a dead one.
    return Done<JavaObject>(JavaObject(handle));
}

}  // namespace platform::android
