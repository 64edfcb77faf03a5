#pragma once
// PrideChunk: marks the root of one chunk of a nested-zoom level. Only what the nested zoom reads is
// declared so far; the doors and the camera turn come with the level logic.

#include "engine/core/behaviour.h"
#include "engine/reflect/type_builder.h"

class PrideChunk : public engine::Behaviour {
  public:
    /// While this chunk is on screen, the chunks nested inside it are switched off (the chunk is closed,
    /// so drawing them would only cost time).
    bool hideInsideChunks = false;

    static void RegisterType(engine::TypeBuilder<PrideChunk>& builder);
};
