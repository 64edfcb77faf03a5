#pragma once
// CloudDevPanelTab: the developer panel's tab of cloud save files. Its rows (MetaDataUI) are made from
// metaDataPrefab; the refresh and share buttons are bound in the scene.

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "tavik-common/developer-panel/base_tab_controller.h"

namespace TavikCommon::Cloud::Core {

class CloudDevPanelTab : public TavikCommon::BaseTabController {
  public:
    engine::Ref<engine::GameObject> metaDataPrefab;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Button> shareDataButton;
};

}  // namespace TavikCommon::Cloud::Core
