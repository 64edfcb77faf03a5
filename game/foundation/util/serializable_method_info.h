#pragma once
// SerializableMethodInfo: a reference to a registered method that field serialisation can store: its
// declaring type, name, parameter types and binding flags. After a load it looks the method up again
// in the type registry, and only there: a method nobody registered cannot be named by stored data.
// Its one user is the static-method action node of the logic graphs.
//
// Flags are the stored numbers: 4 instance, 8 static, 16 public, 32 non-public. Every method the
// registry marks non-public is stored with 32, so it is found again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/method_info.h"
#include "engine/reflect/serialization_callback_receiver.h"
#include "game/foundation/util/serializable_type.h"

class SerializableMethodInfo : public engine::ISerializationCallbackReceiver {
  public:
    /// The live method; not stored. None when nothing matched after a load.
    const engine::MethodInfo* methodInfo = nullptr;
    /// The declaring type.
    std::optional<SerializableType> type;
    std::string methodName;
    /// One per parameter in declaration order; none (not an empty list) for a method without any.
    std::optional<std::vector<SerializableType>> parameters;
    /// Binding-flag bits used for the lookup.
    std::int32_t flags = 0;

    SerializableMethodInfo() = default;
    explicit SerializableMethodInfo(const engine::MethodInfo* aMethodInfo) : methodInfo(aMethodInfo) {}

    /// Refreshes the stored fields from methodInfo (none: nothing changes). The flag bits are added to
    /// what flags already holds.
    void OnBeforeSerialize() override;
    /// methodInfo = the method of that name, flags and exactly those parameter types (no parameters
    /// when none are stored); none when nothing matches, silently. Runs after the notices of the
    /// SerializableTypes it holds, which resolve the types first.
    void OnAfterDeserialize() override;
};
