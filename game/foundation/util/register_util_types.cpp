/*
 * Describes the utility types to the reflection registry, tying the strings that stored data uses
 * to C++ members and methods. The maps go first, through the shared library's helpers; the records
 * and components follow, each with a callback that lists its fields or callable methods.
 */
#include "game/foundation/util/register_util_types.h"

#include "engine/reflect/type_info.h"
#include "game/foundation/services/registration.h"
#include "game/foundation/util/frame_transform.h"
#include "game/foundation/util/serializable_dictionary.h"
#include "game/foundation/util/serializable_method_info.h"
#include "game/foundation/util/serializable_type.h"
#include "game/foundation/util/set_active.h"
#include "game/foundation/util/transform_tools.h"
#include "tavik-common/core/General/serializable_dictionary_registration.h"

namespace {

using engine::Unregistered;

// One generic definition is obtained first, because each subclass registration takes it together
// with the subclass and its closed base. A further string-keyed map needs its own call here.
void RegisterMaps() {
    using TavikCommon::RegisterSerializableDictionarySubclass;
    const engine::TypeInfo& map =
        TavikCommon::SerializableDictionaryDefinition("SerializableDictionary", kGameModule);
    RegisterSerializableDictionarySubclass<SerializableDictionary_string_string,
                                           SerializableDictionary<std::string, std::string>>(
        map, "SerializableDictionary_string_string", kGameModule);
    RegisterSerializableDictionarySubclass<SerializableDictionary_string_float,
                                           SerializableDictionary<std::string, float>>(
        map, "SerializableDictionary_string_float", kGameModule);
    RegisterSerializableDictionarySubclass<SerializableDictionary_string_int,
                                           SerializableDictionary<std::string, int>>(
        map, "SerializableDictionary_string_int", kGameModule);
    RegisterSerializableDictionarySubclass<SerializableDictionary_string_bool,
                                           SerializableDictionary<std::string, bool>>(
        map, "SerializableDictionary_string_bool", kGameModule);
}

}  // namespace

void RegisterUtilTypes() {
    RegisterMaps();
    // Only the stored bytes are listed. The live type pointer is left out, since SerializableType
    // rebuilds it from data after a load.
    RegisterRecord<SerializableType>("SerializableType",
                                     [](auto& t) { t.Field("data", &SerializableType::data); });
    RegisterRecord<SerializableMethodInfo>("SerializableMethodInfo", [](auto& t) {
        // methodInfo is absent because it is a live pointer: OnAfterDeserialize finds it again
        // from these four fields, so dropping one would break that lookup.
        t.Field("type", &SerializableMethodInfo::type)
            .Field("methodName", &SerializableMethodInfo::methodName)
            .Field("parameters", &SerializableMethodInfo::parameters)
            .Field("flags", &SerializableMethodInfo::flags);
    });
    RegisterRecord<FrameTransform>("FrameTransform", [](auto& t) {
        t.Field("Orientation", &FrameTransform::Orientation)
            .Field("Translation", &FrameTransform::Translation);
    });
    // The strings are what data refers to, so renaming a C++ member here must leave its string
    // alone or existing references stop matching.
    RegisterComponent<SetActive>("SetActive", [](auto& t) {
        t.Field("target", &SetActive::target).Method("Set", &SetActive::Set, {"active"});
    });
    // Lists methods only, so no field of this component is described to the registry here.
    RegisterComponent<TransformTools>("TransformTools", [](auto& t) {
        t.Method("CacheLocalTransformForReparent", &TransformTools::CacheLocalTransformForReparent,
                 {"newParent"})
            .Method("ReparentUsingCachedLocalTransform", &TransformTools::ReparentUsingCachedLocalTransform,
                    {"newParent"})
            .Method("Reparent", &TransformTools::Reparent, {"newParent"})
            .Method("ResetLocalTransform", &TransformTools::ResetLocalTransform,
                    {"resetPosition", "resetRotation", "resetScale"});
    });
}
