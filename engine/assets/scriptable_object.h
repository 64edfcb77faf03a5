#pragma once
// ScriptableObject: the base of data assets. Its designer fields are read from a JSON file under
// content/resources/ through the type registry; its name is the asset's name.

#include "engine/core/object.h"

namespace engine {

class ScriptableObject : public Object {
  public:
    /// Called once the fields were read from the asset file.
    virtual void OnAfterLoad() {}
};

}  // namespace engine
