#include "game/logic/pride_chunk.h"

void PrideChunk::RegisterType(engine::TypeBuilder<PrideChunk>& builder) {
    builder.Field("hideInsideChunks", &PrideChunk::hideInsideChunks);
}
