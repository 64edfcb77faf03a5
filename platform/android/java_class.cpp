/*
 * Reaches static members by class name, but only while a class reference is held. Find obtains
 * that reference from the bridge and keeps the name beside it. Once the reference is given back,
 * the accessors fail by themselves and the bridge is not asked, so such attempts do not reach its
 * call log.
 */
#include "platform/android/java_class.h"

#include <utility>

#include "platform/android/android_bridge.h"

namespace platform::android {
namespace {

CallResult Released(std::string_view member) {
    return CallResult::Fail("use of " + std::string(member) + " through a released class reference");
}

}  // namespace

Read<JavaClass> JavaClass::Find(std::string_view className) {
    Read<JavaClass> read;
    Read<JavaObject> reference = JavaObject::AsObject(AndroidBridge::Get().FindClass(className), "<class>");
    if (!reference) {
        read.error = reference.error;
        return read;
    }
    read.ok = true;
    read.value._name = std::string(className);
    read.value._reference = std::move(reference.value);
    return read;
}

// The name stays readable; IsNull looks only at the reference.
void JavaClass::Reset() {
    _reference.Reset();
}

CallResult JavaClass::CallStatic(std::string_view method, std::vector<JavaValue> args) const {
    if (IsNull()) return Released(method);
    return AndroidBridge::Get().CallStatic(_name, method, std::move(args));
}

Read<std::int32_t> JavaClass::GetStaticInt(std::string_view field) const {
    // AsInt passes a failed result's error on unchanged, so this just turns it into a typed Read.
    if (IsNull()) return JavaObject::AsInt(Released(field), field);
    return JavaObject::AsInt(AndroidBridge::Get().GetStaticField(_name, field), field);
}

Read<JavaObject> JavaClass::GetStaticObject(std::string_view field) const {
    if (IsNull()) return JavaObject::AsObject(Released(field), field);
    return JavaObject::AsObject(AndroidBridge::Get().GetStaticField(_name, field), field);
}

}  // namespace platform::android
