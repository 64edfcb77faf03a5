/*
 * Turns a scene path into bank names by searching the scene lists of each map row.
 */
#include "game/foundation/sound/soundbank_map.h"

#include "tavik-common/core/Console/d.h"

void SoundbankMap::AppendSoundbanksForScene(std::string_view scenePath, std::vector<std::string>& out) const {
    for (std::size_t row = 0; row < soundbankToScenes.size(); ++row) {
        const SoundbankToScenes& entry = soundbankToScenes[row];
        for (const engine::Ref<SceneList>& list : entry.sceneLists) {
            const SceneList* live = list.Get();
            if (live == nullptr || !live->HoldsScene(scenePath)) continue;
            if (entry.soundbankName.empty()) {
                D::Error("Audio", "Sound-bank map", name, "row", row, "names no bank; skipped");
                // Leaving the list loop here keeps the error to one per row and call, even when
                // several lists hold the scene.
                break;
            }
            out.push_back(entry.soundbankName);
        }
    }
}
