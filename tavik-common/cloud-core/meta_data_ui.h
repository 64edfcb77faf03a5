#pragma once
// MetaDataUI: one save file's row on the cloud tab: its id, where it is (cloud, local), whether the two
// copies conflict, and a delete button that reports which copies the player ticked.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace TavikCommon::Cloud::Core {

class MetaDataUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Button> _deleteButton;
    engine::Ref<engine::Toggle> _cloudToggle;
    engine::Ref<engine::Toggle> _localToggle;
    engine::Ref<engine::Image> _cloudMask;
    engine::Ref<engine::Image> _localMask;
    engine::Ref<engine::Image> _conflictMask;

    /// The id, whether to delete the cloud copy, whether to delete the local copy.
    std::function<void(const std::string& id, bool cloud, bool local)> OnDeleteButtonPressed;

    engine::Button* deleteButton() const { return _deleteButton.Get(); }
    const std::string& currId() const { return _currId; }

    /// Shows the file's id and where it is, both toggles off. `invalid` is not shown.
    void SetUI(const std::string& id, bool inCloud, bool inLocal, bool invalid, bool conflict);
    /// Raises OnDeleteButtonPressed; a toggle counts only while active, enabled and on.
    void DeleteButtonPressed();

  private:
    std::string _currId;
};

}  // namespace TavikCommon::Cloud::Core
