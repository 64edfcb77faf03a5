/*
 * Stands in for the Java side of an Android app: named classes with static members, and objects
 * the caller reaches through handles. New, Call, GetField, CallStatic and GetStaticField share one
 * path: Enter logs the call and may return an injected fault, the target is looked up under
 * _mutex, any callee runs with the lock released, and a live object in the result is swapped for a
 * handle. A handle pairs a slot with a generation, so releasing it makes every copy stale. Reset
 * empties both tables and puts the built-in classes back.
 */
#include "platform/android/android_bridge.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/threading/main_thread.h"
#include "platform/android/android_os.h"
#include "platform/android/android_player.h"
#include "platform/android/class_reference.h"
#include "platform/android/java_record.h"
#include "platform/android/simulated_permissions.h"

namespace platform::android {
namespace {

// Empty means no label was set and ThreadLabel() works one out.
thread_local std::string t_threadLabel;

// The limit counts bytes. A text of 60 bytes is logged as its first 48, three dots and "(60)", so
// the full length stays visible.
std::string ShortText(const std::string& text) {
    constexpr std::size_t kLimit = 48;  // the log is for reading, not for payloads
    if (text.size() <= kLimit) return "\"" + text + "\"";
    return "\"" + text.substr(0, kLimit) + "...\"(" + std::to_string(text.size()) + ")";
}

}  // namespace

AndroidBridge& AndroidBridge::Get() {
    static AndroidBridge* bridge = [] {
        auto* made = new AndroidBridge();  // lives for the process: service threads may outlast statics
        // Part of the static's initialiser, which runs once, so the hook is added a single time.
        engine::Engine::AddResetHook([made] { made->Reset(); });
        return made;
    }();
    return *bridge;
}

AndroidBridge::AndroidBridge() {
    // Must be there before the first object is added, which then gets slot 1.
    _slots.emplace_back();  // slot 0 is the null handle
    InstallBuiltIns();
}

// Slots are emptied but not removed, and their generations move on, so a handle from before the
// reset cannot reach an object that later reuses its slot. The dropped objects and classes live
// until this function returns, when the built-ins are installed again.
void AndroidBridge::Reset() {
    std::vector<Slot> dropped;  // destroyed after the lock: an object's destructor may call back
    std::map<std::string, ClassInfo, std::less<>> droppedClasses;
    {
        std::lock_guard lock(_mutex);
        for (std::size_t i = 1; i < _slots.size(); ++i) {
            // An empty slot is on the free list already; adding it again would hand one slot to
            // two objects.
            if (_slots[i].object == nullptr) continue;
            dropped.push_back({std::move(_slots[i].object), 0});
            ++_slots[i].generation;
            _free.push_back(static_cast<std::uint32_t>(i));
        }
        _live = 0;
        droppedClasses.swap(_classes);
        _faults.clear();
        _calls.clear();
        _logReleases = false;
    }
    // After the locked block, because the registration calls inside take the lock themselves.
    InstallBuiltIns();
}

// The activity and its context are stored as live objects, not handles, so a reader receives a
// fresh handle with each read. Each class is registered before its fields are set, since
// RegisterClass clears the entry.
void AndroidBridge::InstallBuiltIns() {
    auto context = std::make_shared<JavaRecord>(kApplicationContextClass);
    auto activity = std::make_shared<JavaRecord>(kActivityClass);
    activity->SetGetter("getApplicationContext", JavaValue::Object(context));
    RegisterClass(kPlayerClass);
    SetStaticField(kPlayerClass, kCurrentActivityField, JavaValue::Object(activity));
    RegisterClass(kBuildVersionClass);
    SetStaticField(kBuildVersionClass, kSdkIntField, JavaValue::Int(kDefaultSdkInt));
    InstallSimulatedPermissions(*this);
}

// Registering a known name replaces its whole entry: static fields and methods set before are
// lost.
void AndroidBridge::RegisterClass(std::string name, Constructor constructor) {
    std::lock_guard lock(_mutex);
    ClassInfo& info = _classes[std::move(name)];
    info = ClassInfo{};
    info.constructor = std::move(constructor);
}

void AndroidBridge::UnregisterClass(std::string_view name) {
    // Declared before the lock so that it is destroyed after it: the handlers' captured state may
    // call the bridge when it goes.
    ClassInfo dropped;
    std::lock_guard lock(_mutex);
    if (auto it = _classes.find(name); it != _classes.end()) {
        dropped = std::move(it->second);
        _classes.erase(it);
    }
}

bool AndroidBridge::HasClass(std::string_view name) const {
    std::lock_guard lock(_mutex);
    return _classes.find(name) != _classes.end();
}

// An unknown class is created on the spot without a constructor: FindClass then finds it, but New
// refuses it. SetStaticMethod does the same.
void AndroidBridge::SetStaticField(std::string_view className, std::string field, JavaValue value) {
    std::lock_guard lock(_mutex);
    auto it = _classes.find(className);
    if (it == _classes.end()) it = _classes.emplace(std::string(className), ClassInfo{}).first;
    it->second.staticFields[std::move(field)] = std::move(value);
}

void AndroidBridge::SetStaticMethod(std::string_view className, std::string method, StaticMethod fn) {
    std::lock_guard lock(_mutex);
    auto it = _classes.find(className);
    if (it == _classes.end()) it = _classes.emplace(std::string(className), ClassInfo{}).first;
    it->second.staticMethods[std::move(method)] = std::move(fn);
}

// Returns the injected fault's message, or nullopt when the call may go on. The record is written
// before faults are checked, so failed calls appear in the log too, as do calls to unknown
// classes.
std::optional<std::string> AndroidBridge::Enter(CallKind kind, const std::string& className,
                                                std::string_view member, std::span<const JavaValue> args) {
    CallRecord record;
    record.kind = kind;
    record.className = className;
    record.member = std::string(member);
    record.thread = ThreadLabel();
    std::lock_guard lock(_mutex);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) record.arguments += ", ";
        record.arguments += DescribeLocked(args[i]);
    }
    _calls.push_back(std::move(record));
    // The first matching fault with uses left is spent, so two faults on one member apply one
    // after the other. A fault with 2 uses fails two calls and lets the third through; spent
    // entries stay in the list and are skipped.
    for (Fault& fault : _faults) {
        if (fault.remaining <= 0 || fault.member != member) continue;
        if (fault.className != "*" && fault.className != className) continue;
        --fault.remaining;
        return "injected: " + fault.message;
    }
    return std::nullopt;
}

// The caller holds _mutex, which is why handles go through ResolveLocked here. A Long 7 reads
// "7L", and an object shows its class name after "@".
std::string AndroidBridge::DescribeLocked(const JavaValue& value) const {
    switch (value.kind()) {
        case JavaKind::Null:
            return "null";
        case JavaKind::Bool:
            return *value.AsBool() ? "true" : "false";
        case JavaKind::Int:
            return std::to_string(*value.AsInt());
        case JavaKind::Long:
            return std::to_string(*value.AsLong()) + "L";
        case JavaKind::Float: {
            char text[32];
            // %g keeps six significant digits: 1.23456789 is logged as "1.23457f".
            std::snprintf(text, sizeof text, "%gf", static_cast<double>(*value.AsFloat()));
            return text;
        }
        case JavaKind::Text:
            return ShortText(*value.AsText());
        case JavaKind::Object: {
            if (auto live = value.AsLiveObject()) return "@" + live->ClassName();
            auto object = ResolveLocked(value.AsHandle());
            return object != nullptr ? "@" + object->ClassName() : "@<gone>";
        }
    }
    return "?";
}

CallResult AndroidBridge::New(std::string_view className, std::vector<JavaValue> args) {
    if (auto fault = Enter(CallKind::New, std::string(className), "<init>", args))
        return CallResult::Fail(*fault);
    Constructor constructor;
    {
        std::lock_guard lock(_mutex);
        auto it = _classes.find(className);
        if (it == _classes.end()) return CallResult::Fail("no class " + std::string(className));
        // Copied out so that it runs without the lock; a constructor may call the bridge itself.
        constructor = it->second.constructor;
    }
    if (!constructor) return CallResult::Fail(std::string(className) + " cannot be constructed");
    CallResult made = constructor(args);
    if (!made) return made;
    // The constructor must return a live object, not a handle; Add then makes the handle the
    // caller owns.
    auto object = made.value.AsLiveObject();
    if (object == nullptr) return CallResult::Fail(std::string(className) + " constructor made no object");
    return CallResult::Ok(JavaValue::Object(Add(std::move(object))));
}

// The class name is read first because the log entry needs it; a null or released target is logged
// as "<gone>".
CallResult AndroidBridge::Call(ObjectHandle target, std::string_view method, std::vector<JavaValue> args) {
    const std::string className = ClassNameOf(target);
    if (auto fault = Enter(CallKind::Call, className, method, args)) return CallResult::Fail(*fault);
    // After the fault check, so an injected failure makes no handles. The callee sees handles in
    // place of live objects.
    args = ExportAll(std::move(args));
    // This shared pointer keeps the object alive through Invoke, even if its handle is released
    // during the call.
    std::shared_ptr<AndroidObject> object = Resolve(target);
    if (object == nullptr)
        return CallResult::Fail(target.IsNull() ? "call of " + std::string(method) + " on a null object"
                                                : "call of " + std::string(method) + " on a released object");
    CallResult result = object->Invoke(method, args);
    if (result) result.value = Export(std::move(result.value));
    return result;
}

CallResult AndroidBridge::GetField(ObjectHandle target, std::string_view field) {
    const std::string className = ClassNameOf(target);
    if (auto fault = Enter(CallKind::Field, className, field, {})) return CallResult::Fail(*fault);
    std::shared_ptr<AndroidObject> object = Resolve(target);
    if (object == nullptr)
        return CallResult::Fail("read of " + std::string(field) + " on a null or released object");
    CallResult result = object->GetField(field);
    if (result) result.value = Export(std::move(result.value));
    return result;
}

CallResult AndroidBridge::CallStatic(std::string_view className, std::string_view method,
                                     std::vector<JavaValue> args) {
    if (auto fault = Enter(CallKind::Static, std::string(className), method, args))
        return CallResult::Fail(*fault);
    args = ExportAll(std::move(args));
    StaticMethod fn;
    {
        std::lock_guard lock(_mutex);
        auto it = _classes.find(className);
        if (it == _classes.end()) return CallResult::Fail("no class " + std::string(className));
        auto m = it->second.staticMethods.find(method);
        if (m == it->second.staticMethods.end())
            return CallResult::Fail("no static method '" + std::string(method) + "' on " +
                                    std::string(className));
        // Taking a copy lets the function finish even if its class is unregistered while it runs.
        fn = m->second;
    }
    CallResult result = fn(args);
    if (result) result.value = Export(std::move(result.value));
    return result;
}

CallResult AndroidBridge::GetStaticField(std::string_view className, std::string_view field) {
    if (auto fault = Enter(CallKind::StaticField, std::string(className), field, {}))
        return CallResult::Fail(*fault);
    JavaValue value;
    {
        std::lock_guard lock(_mutex);
        auto it = _classes.find(className);
        if (it == _classes.end()) return CallResult::Fail("no class " + std::string(className));
        auto f = it->second.staticFields.find(field);
        if (f == it->second.staticFields.end())
            return CallResult::Fail("no static field '" + std::string(field) + "' on " +
                                    std::string(className));
        // Copied under the lock and exported after it, since Export may call Add, which locks.
        // Reading an object field twice gives two handles, each to be released on its own.
        value = f->second;
    }
    return CallResult::Ok(Export(std::move(value)));
}

// Does not pass through Enter, so making a proxy is neither logged nor open to injected faults.
ObjectHandle AndroidBridge::MakeProxy(std::string interfaceName, std::shared_ptr<ProxyHandler> handler) {
    return Add(std::make_shared<JavaProxy>(std::move(interfaceName), std::move(handler)));
}

// The handle refers to a small object made for this call, so two lookups of one class give
// separate handles.
CallResult AndroidBridge::FindClass(std::string_view className) {
    if (auto fault = Enter(CallKind::Class, std::string(className), "<class>", {}))
        return CallResult::Fail(*fault);
    if (!HasClass(className)) return CallResult::Fail("no class " + std::string(className));
    return CallResult::Ok(JavaValue::Object(Add(std::make_shared<ClassReference>(std::string(className)))));
}

ObjectHandle AndroidBridge::Add(std::shared_ptr<AndroidObject> object) {
    // A null object takes no slot and gives the null handle.
    if (object == nullptr) return {};
    std::lock_guard lock(_mutex);
    return AddLocked(std::move(object));
}

// The caller holds _mutex. The slot freed last is reused first. When handle {3, 4} is released,
// slot 3 moves to generation 5; the next Add returns {3, 5}, while {3, 4} no longer resolves.
ObjectHandle AndroidBridge::AddLocked(std::shared_ptr<AndroidObject> object) {
    std::uint32_t slot = 0;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[slot].object = std::move(object);
    ++_live;
    return ObjectHandle{slot, _slots[slot].generation};
}

// The caller holds _mutex. Null, out-of-range and stale handles all give nullptr, so callers need
// a single check.
std::shared_ptr<AndroidObject> AndroidBridge::ResolveLocked(ObjectHandle handle) const {
    if (handle.IsNull() || handle.slot >= _slots.size()) return nullptr;
    const Slot& slot = _slots[handle.slot];
    if (slot.generation != handle.generation) return nullptr;
    return slot.object;
}

std::shared_ptr<AndroidObject> AndroidBridge::Resolve(ObjectHandle handle) const {
    std::lock_guard lock(_mutex);
    return ResolveLocked(handle);
}

bool AndroidBridge::IsAlive(ObjectHandle handle) const {
    return Resolve(handle) != nullptr;
}

// A null or stale handle returns false and changes nothing, so a second release cannot free the
// slot's next owner.
bool AndroidBridge::Release(ObjectHandle handle) {
    std::shared_ptr<AndroidObject> dropped;  // destroyed after the lock
    std::lock_guard lock(_mutex);
    if (ResolveLocked(handle) == nullptr) return false;
    Slot& slot = _slots[handle.slot];
    if (_logReleases) {
        CallRecord record;
        record.kind = CallKind::Release;
        // Read before the object is moved out of the slot below.
        record.className = slot.object->ClassName();
        record.member = "<release>";
        record.thread = ThreadLabel();
        _calls.push_back(std::move(record));
    }
    dropped = std::move(slot.object);
    // Raised at release rather than at reuse, so old copies of the handle fail from this moment
    // on.
    ++slot.generation;
    _free.push_back(handle.slot);
    --_live;
    return true;
}

// Counts handles, not objects: one object added twice counts as two.
std::size_t AndroidBridge::LiveHandleCount() const {
    std::lock_guard lock(_mutex);
    return _live;
}

std::string AndroidBridge::ClassNameOf(ObjectHandle handle) const {
    auto object = Resolve(handle);
    return object != nullptr ? object->ClassName() : "<gone>";
}

// Texts, numbers and values that already carry a handle pass through unchanged.
JavaValue AndroidBridge::Export(JavaValue value) {
    if (auto live = value.AsLiveObject()) return JavaValue::Object(Add(std::move(live)));
    return value;
}

std::vector<JavaValue> AndroidBridge::ExportAll(std::vector<JavaValue> values) {
    for (JavaValue& value : values) value = Export(std::move(value));
    return values;
}

// The member must match exactly, while the class may be "*" for any. Construction goes by "<init>"
// and class lookup by "<class>". A count of zero or less gives a fault that does not fire.
void AndroidBridge::InjectError(std::string className, std::string member, std::string message, int times) {
    std::lock_guard lock(_mutex);
    _faults.push_back({std::move(className), std::move(member), std::move(message), times});
}

void AndroidBridge::ClearInjectedErrors() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

std::vector<CallRecord> AndroidBridge::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

std::vector<CallRecord> AndroidBridge::CallsOf(std::string_view member) const {
    std::vector<CallRecord> out;
    std::lock_guard lock(_mutex);
    for (const CallRecord& call : _calls)
        if (call.member == member) out.push_back(call);
    return out;
}

void AndroidBridge::ClearCalls() {
    std::lock_guard lock(_mutex);
    _calls.clear();
}

void AndroidBridge::SetLogReleases(bool on) {
    std::lock_guard lock(_mutex);
    _logReleases = on;
}

// Applies to the calling thread alone; an empty label brings back the automatic "main" or "other".
void AndroidBridge::SetThreadLabel(std::string label) {
    t_threadLabel = std::move(label);
}

std::string AndroidBridge::ThreadLabel() {
    if (!t_threadLabel.empty()) return t_threadLabel;
    return engine::MainThread::IsMainThread() ? "main" : "other";
}

}  // namespace platform::android
