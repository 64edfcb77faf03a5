/*
 * Registers the four fields of PrideChunk by name with the type builder, and holds no run-time
 * behaviour of its own.
 */
#include "game/logic/pride_chunk.h"

#include "game/mechanisms/objects/door.h"

namespace GameLogic {

void PrideChunk::RegisterType(engine::TypeBuilder<PrideChunk>& builder) {
    builder.Field("zoomOutDoor", &PrideChunk::zoomOutDoor)
        .Field("zoomInDoor", &PrideChunk::zoomInDoor)
        .Field("hideInsideChunks", &PrideChunk::hideInsideChunks)
        .Field("cameraRotation", &PrideChunk::cameraRotation);
}

}  // namespace GameLogic
