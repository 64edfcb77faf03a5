#pragma once
// PrideChunk: marks the root of one chunk of a nested-zoom level. The nested zoom requires one on every
// chunk root and reads only hideInsideChunks; the doors and the camera turn are stored scene data.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

class Door;

namespace GameLogic {

class PrideChunk : public engine::Behaviour {
  public:
    engine::Ref<Door> zoomOutDoor;
    engine::Ref<Door> zoomInDoor;
    /// While this chunk is on screen, the chunks nested inside it are switched off (the chunk is closed,
    /// so drawing them would only cost time).
    bool hideInsideChunks = false;
    float cameraRotation = 0.0f;

    static void RegisterType(engine::TypeBuilder<PrideChunk>& builder);
};

}  // namespace GameLogic
