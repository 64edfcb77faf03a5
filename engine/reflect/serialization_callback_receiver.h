#pragma once
// The notices a record or component gets around field serialisation, so it can keep a form it cannot
// store (a map, a method reference) in step with fields it can.

namespace engine {

class ISerializationCallbackReceiver {
  public:
    virtual ~ISerializationCallbackReceiver() = default;
    /// Before the fields are written (JSON, copies): refresh the stored form from the live one.
    virtual void OnBeforeSerialize() = 0;
    /// After the fields were read or copied in: rebuild the live form from the stored one.
    virtual void OnAfterDeserialize() = 0;
};

}  // namespace engine
