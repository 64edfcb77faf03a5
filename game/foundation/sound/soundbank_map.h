#pragma once
// SoundbankMap: which sound banks each scene needs. A bank is needed by a scene when any scene list
// (level) of its row holds the scene's path.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "game/flow/map/scene_list.h"

struct SoundbankToScenes {
    /// Bank file name, as the middleware loads it.
    std::string soundbankName;
    /// A missing list asset reads as none and is passed over.
    std::vector<engine::Ref<SceneList>> sceneLists;
};

class SoundbankMap : public engine::ScriptableObject {
  public:
    std::vector<SoundbankToScenes> soundbankToScenes;

    /// Appends, in map order (rows, then the row's lists), the bank of every scene list that holds the
    /// path: a bank appears once per holding list. A row without a bank name is skipped with an error.
    void AppendSoundbanksForScene(std::string_view scenePath, std::vector<std::string>& out) const;
};
