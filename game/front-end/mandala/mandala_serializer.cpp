#include "game/front-end/mandala/mandala_serializer.h"

#include "engine/io/path.h"
#include "game/flow/persistent_data.h"

std::string MandalaSerializer::GetSavePath() {
    return engine::Path::Combine(PersistentData::GetSaveFolder(), MANDALA_SAVE_FILE);
}
