#pragma once
// Dropdown: a control that shows one option of a list and opens the list when clicked.
//
// value is the index of the chosen option. -1 means that no option is chosen: the caption shows no
// text. A value set from code (or chosen in the list) is clamped to -1 .. the last option, and
// onValueChanged fires only when the stored value changes: setting the value it already has says
// nothing (settings screens refill their lists and reselect without hearing their own choice back).
// With no options a set is ignored. ClearOptions empties the list and resets the value to 0 without a
// notice, so a refill that selects the first option again stays quiet.
//
// The list is built from the template: a copy of it is shown under the drop-down, drawn above the
// rest of the UI, with one copy of its item (the first toggle in it, whose label is itemText) per
// option; a click on an item chooses it, a click anywhere else closes the list.

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;
class Text;
template <class T>
class TypeBuilder;

class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;

        static void RegisterType(TypeBuilder<OptionData>& builder);
    };
    using DropdownEvent = UIEvent<int>;

    /// The list's template, kept inactive in the scene.
    Ref<RectTransform> templateRect;
    /// Shows the chosen option's text.
    Ref<Text> captionText;
    /// The label of the template's item.
    Ref<Text> itemText;
    std::vector<OptionData> options;
    DropdownEvent onValueChanged;

    int value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    /// Writes the chosen option's text into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<Dropdown>& builder);

  private:
    void Set(int value, bool notify);
    void OnSelectItem(int index);

    int _value = 0;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
};

}  // namespace engine
