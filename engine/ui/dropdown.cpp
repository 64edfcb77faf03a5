/*
 * Keeps the index of a chosen option, mirrors its text in a caption and builds a temporary list to
 * choose from. A left click leads to Show, which copies the template, makes one item per option
 * and lays a full-canvas blocker behind the list. An item's toggle calls OnSelectItem, which
 * stores the index through Set and then closes the list, while the blocker's button only calls
 * Hide. The references _list and _blocker mark the open state: Show refuses to run while _list is
 * set, and Hide clears both.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

/// Draw orders of the open list and of the blocker behind it: above the menus of the scene.
constexpr int kListSortingOrder = 30000;

/// The path of `target` below `root` as Transform::Find takes it; empty when it is not below.
std::string PathBelow(const Transform* root, const Transform* target) {
    // Names are put in front while climbing, and the root's own name is left out: Item under
    // Content under the root gives "Content/Item". When target is root the path is empty as well,
    // which Show reads as the list object itself.
    std::string path;
    for (const Transform* t = target; t != nullptr; t = t->parent()) {
        if (t == root) return path;
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    }
    return {};
}

}  // namespace

void Dropdown::OptionData::RegisterType(TypeBuilder<OptionData>& builder) {
    builder.Field("text", &OptionData::text).Field("image", &OptionData::image);
}

void Dropdown::Set(int value, bool notify) {
    if (options.empty()) return;
    // With three options, 7 becomes 2 and -5 becomes -1. The size is cast before the subtraction
    // so that the bounds stay signed like -1.
    const int v = std::clamp(value, -1, static_cast<int>(options.size()) - 1);
    if (v == _value) return;
    _value = v;
    RefreshShownValue();
    // Listeners run last, so they already see the new value and caption.
    if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    // Index 0 is out of range in an empty list, so this blanks the caption.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back(OptionData{t, {}});
    // The index is kept while options are added. After ClearOptions it is 0, so the first text
    // added appears in the caption without a call to Set.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (caption == nullptr) return;
    // Besides -1, this covers an index past the end, which can arise when options is edited
    // directly or the value comes from data.
    const bool chosen = _value >= 0 && _value < static_cast<int>(options.size());
    caption->text = chosen ? options[static_cast<std::size_t>(_value)].text : std::string();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Show();
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || _list) return;
    RectTransform* templ = templateRect.Get();
    if (templ == nullptr) {
        Log::Error("Dropdown '" + gameObject()->name + "': no template to show the options with", this);
        return;
    }
    Toggle* itemTemplate = templ->gameObject()->GetComponentInChildren<Toggle>(true);
    if (itemTemplate == nullptr) {
        Log::Error("Dropdown '" + gameObject()->name + "': the template has no item (a toggle)", this);
        return;
    }
    // The copies are new objects, so the item and its label are remembered as paths in the
    // template and looked up again in each copy.
    const std::string itemPath = PathBelow(templ->transform(), itemTemplate->transform());
    const std::string labelPath =
        itemText ? PathBelow(itemTemplate->transform(), itemText->transform()) : std::string();

    GameObject* list = Instantiate(templ->gameObject(), transform(), false);
    list->name = "Dropdown List";
    list->SetActive(true);
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = kListSortingOrder;
    // Stored before the item is looked up, so Hide can remove the list even when the lookup ends
    // this method early.
    _list = list;

    Transform* item = itemPath.empty() ? list->transform() : list->transform()->Find(itemPath);
    if (item == nullptr) return;
    RectTransform* itemRect = RectTransform::Of(item);
    const float step = itemRect != nullptr ? itemRect->rect().height : 0.0f;
    const Vector2 first = itemRect != nullptr ? itemRect->anchoredPosition() : Vector2::zero;
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* copy = Instantiate(item->gameObject(), item->parent(), false);
        copy->name = "Item " + std::to_string(i) + ": " + options[i].text;
        copy->SetActive(true);
        // Items are stacked downwards from the template item's place: with a first y of -10 and a
        // height of 20, they sit at -10, -30 and -50.
        if (RectTransform* r = RectTransform::Of(copy))
            r->SetAnchoredPosition({first.x, first.y - step * static_cast<float>(i)});
        if (!labelPath.empty())
            if (Transform* label = copy->transform()->Find(labelPath))
                if (auto* text = label->gameObject()->GetComponent<Text>()) text->text = options[i].text;
        if (auto* toggle = copy->GetComponent<Toggle>()) {
            // Marking the current option is not a choice, so the toggle is set without a notice.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
            const int index = static_cast<int>(i);
            // The toggle's new state is ignored: switching the chosen item off also counts as
            // picking it, which closes the list while Set finds the same value and stays quiet.
            // The Ref makes the listener do nothing once the dropdown is gone.
            toggle->onValueChanged.AddListener([self = Ref<Dropdown>(this), index](bool) {
                if (Dropdown* d = self.Get()) d->OnSelectItem(index);
            });
        }
    }
    // Hidden only now, because it was the source of the copies above.
    item->gameObject()->SetActive(false);
    // The content holding the items grows to fit them.
    if (RectTransform* content = RectTransform::Of(item->parent());
        content != nullptr && content->transform() != list->transform())
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                           step * static_cast<float>(options.size()));

    // A click anywhere outside the list lands on the blocker and closes it.
    Canvas* root = nullptr;
    if (auto* own = gameObject()->GetComponentInParent<Canvas>()) root = own->rootCanvas();
    if (root != nullptr) {
        GameObject* blocker = GameObject::Create("Blocker", root->transform());
        RectTransform* r = RectTransform::Ensure(blocker);
        // Anchors from zero to one with no size delta stretch the blocker over the whole root
        // canvas.
        r->SetAnchorMin(Vector2::zero);
        r->SetAnchorMax(Vector2::one);
        r->SetSizeDelta(Vector2::zero);
        r->SetAnchoredPosition(Vector2::zero);
        auto* blockerCanvas = blocker->AddComponent<Canvas>();
        blockerCanvas->overrideSorting = true;
        // One below the list, 29999 against 30000, so the list's items are hit first and the
        // blocker gets the clicks beside them.
        blockerCanvas->sortingOrder = kListSortingOrder - 1;
        // Fully transparent, but needed: ray casting finds graphics, so the button would get no
        // clicks without one.
        blocker->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
        blocker->AddComponent<Button>()->onClick.AddListener([self = Ref<Dropdown>(this)] {
            if (Dropdown* d = self.Get()) d->Hide();
        });
        _blocker = blocker;
    }
}

void Dropdown::Hide() {
    if (GameObject* list = _list.Get()) Object::Destroy(list);
    if (GameObject* blocker = _blocker.Get()) Object::Destroy(blocker);
    // Cleared at once, so IsExpanded is false and Show can open a new list without depending on
    // when the destruction takes effect.
    _list = {};
    _blocker = {};
}

void Dropdown::OnSelectItem(int index) {
    // Listeners of onValueChanged run while the list is still open; Hide follows them.
    SetValue(index);
    Hide();
}

void Dropdown::Awake() {
    Selectable::Awake();
    onValueChanged.SetOwnerDescription("Dropdown '" + gameObject()->name + "'");
    if (RectTransform* templ = templateRect.Get()) templ->gameObject()->SetActive(false);
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::RegisterType(TypeBuilder<Dropdown>& builder) {
    // "value" is bound to the field itself, so loading bypasses Set with its clamp and notice;
    // Start then brings the caption in line.
    builder.Field("template", &Dropdown::templateRect)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemText", &Dropdown::itemText)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::_value)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("SetValue", &Dropdown::SetValue, {"value"})
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify, {"value"})
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
}

}  // namespace engine
