#pragma once
// AndroidBridge: the engine's bridge to the Android runtime, in process. Android-side classes are
// registered by name (the stand-ins of the service SDK and the plugins register theirs); our code makes
// objects of them, calls their methods and static methods, reads their fields and static fields, and
// hands them proxies of its own interfaces.
//
// - Every object that reaches our code is a handle (object_handle.h). The holder releases it; a released
//   handle reads as gone, and a call on it fails.
// - Values that Android-side code returns or passes (answers built as objects) become new handles as
//   they cross; the receiver owns them.
// - Every call, field read and construction is logged in order with its thread, and an error can be
//   injected into any of them by class and member name.
// - Safe from any thread. No lock is held while an object's method runs, so a method may call back
//   into the bridge.
//
// Engine::Reset resets it (every object, class and fault dropped; the player class back).

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/android_object.h"
#include "platform/android/call_record.h"
#include "platform/android/call_result.h"
#include "platform/android/java_proxy.h"

namespace platform::android {

class AndroidBridge {
  public:
    /// Makes an object from the constructor's arguments: a result whose value is the new object itself.
    using Constructor = std::function<CallResult(std::span<const JavaValue> args)>;
    using StaticMethod = std::function<CallResult(std::span<const JavaValue> args)>;

    static AndroidBridge& Get();
    AndroidBridge();
    AndroidBridge(const AndroidBridge&) = delete;
    AndroidBridge& operator=(const AndroidBridge&) = delete;

    /// Drops every object (live handles read as gone), every class but the player class, every static
    /// field, injected error and the call log.
    void Reset();

    // --- Classes (Android side) ------------------------------------------------------------------

    /// Replaces any class of the same name. An empty constructor makes the class static-only.
    void RegisterClass(std::string name, Constructor constructor = {});
    void UnregisterClass(std::string_view name);
    bool HasClass(std::string_view name) const;
    void SetStaticField(std::string_view className, std::string field, JavaValue value);
    void SetStaticMethod(std::string_view className, std::string method, StaticMethod fn);

    // --- Calls (our side) ------------------------------------------------------------------------

    /// A handle of a new object of the class.
    CallResult New(std::string_view className, std::vector<JavaValue> args = {});
    CallResult Call(ObjectHandle target, std::string_view method, std::vector<JavaValue> args = {});
    CallResult GetField(ObjectHandle target, std::string_view field);
    CallResult CallStatic(std::string_view className, std::string_view method,
                          std::vector<JavaValue> args = {});
    CallResult GetStaticField(std::string_view className, std::string_view field);
    /// A handle of a new proxy implementing the named interface.
    ObjectHandle MakeProxy(std::string interfaceName, std::shared_ptr<ProxyHandler> handler);
    /// A handle of a reference to the class itself, as the device hands out class references: the
    /// holder releases it. Fails for a class that is not registered. Logged as "<class>".
    CallResult FindClass(std::string_view className);

    // --- Handles ---------------------------------------------------------------------------------

    /// A new handle of the object (Android-side code keeping an object, tests building answers).
    ObjectHandle Add(std::shared_ptr<AndroidObject> object);
    /// The object behind a live handle; null once released.
    std::shared_ptr<AndroidObject> Resolve(ObjectHandle handle) const;
    bool IsAlive(ObjectHandle handle) const;
    /// False when the handle was null or gone already.
    bool Release(ObjectHandle handle);
    std::size_t LiveHandleCount() const;
    /// The class name behind a live handle, "<gone>" otherwise.
    std::string ClassNameOf(ObjectHandle handle) const;

    // --- Faults and the call log -----------------------------------------------------------------

    /// The next `times` calls of the member ("<init>" for construction, a field's name for its read) on
    /// the class ("*": any class) fail with the message.
    void InjectError(std::string className, std::string member, std::string message, int times = 1);
    void ClearInjectedErrors();
    std::vector<CallRecord> Calls() const;
    /// Only the calls of one member, in order.
    std::vector<CallRecord> CallsOf(std::string_view member) const;
    void ClearCalls();
    /// From now on (until Reset) every release of a live handle is logged too, as "<release>" of the
    /// released object's class, so a test can see when and in which order handles were given back.
    void SetLogReleases(bool on);

    /// Names the calling thread in the call log.
    static void SetThreadLabel(std::string label);
    static std::string ThreadLabel();

  private:
    struct Slot {
        std::shared_ptr<AndroidObject> object;
        std::uint32_t generation = 1;
    };
    struct ClassInfo {
        Constructor constructor;
        std::map<std::string, JavaValue, std::less<>> staticFields;
        std::map<std::string, StaticMethod, std::less<>> staticMethods;
    };
    struct Fault {
        std::string className;
        std::string member;
        std::string message;
        int remaining = 0;
    };

    void InstallBuiltIns();
    /// Records the call and answers an injected fault for it, if any.
    std::optional<std::string> Enter(CallKind kind, const std::string& className, std::string_view member,
                                     std::span<const JavaValue> args);
    std::string DescribeLocked(const JavaValue& value) const;
    std::shared_ptr<AndroidObject> ResolveLocked(ObjectHandle handle) const;
    ObjectHandle AddLocked(std::shared_ptr<AndroidObject> object);
    /// Live objects become new handles.
    JavaValue Export(JavaValue value);
    std::vector<JavaValue> ExportAll(std::vector<JavaValue> values);

    mutable std::mutex _mutex;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::size_t _live = 0;
    std::map<std::string, ClassInfo, std::less<>> _classes;
    std::vector<Fault> _faults;
    std::vector<CallRecord> _calls;
    bool _logReleases = false;
};

}  // namespace platform::android
