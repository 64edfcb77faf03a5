/*
 * Builds the object tree that DeveloperPanel works on: row templates under an inactive parent, a
 * canvas scaler to copy from, and three tab objects. The builder stores references to these parts
 * in the panel's fields, which the panel later reads to clone rows and hand its tabs to the
 * console. Names and component places matter, because the panel finds several parts by searching a
 * cloned row rather than through a reference.
 */
#include "tavik-common/developer-panel/build_developer_panel.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/vertical_layout_group.h"
#include "platform/debug-console/console_tab.h"
#include "tavik-common/developer-panel/float_value_config.h"

namespace TavikCommon {
namespace {

// A null parent gives an object without a parent transform. The rect transform is ensured here, so
// callers can use RectTransform::Of on the result.
engine::GameObject* UiObject(const char* name, engine::GameObject* parent) {
    engine::GameObject* object =
        engine::GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
    engine::RectTransform::Ensure(object);
    return object;
}

engine::Text* Label(const char* name, engine::GameObject* parent) {
    return UiObject(name, parent)->AddComponent<engine::Text>();
}

// Builds one tab of controller type T and returns its controller. The object stays inactive until
// DeveloperPanel::AddCustomTabs switches it on and passes it to the console.
template <class T>
T* AddTab(engine::GameObject* content, const char* key) {
    engine::GameObject* object = UiObject(key, content);
    object->SetActive(false);
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    // Anchors at opposite corners with a zero size delta make the tab fill its parent, whatever
    // the parent's size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* tab = object->AddComponent<platform::debug_console::ConsoleTab>();
    // DeveloperPanel::SetActiveTab compares this key with the names of its Tab enumerators, so the
    // two spellings must agree.
    tab->key = key;
    tab->title = key;
    // The canvas must sit on the controller's own object, because BaseTabController::Start looks
    // for it there.
    object->AddComponent<engine::Canvas>();
    auto* controller = object->AddComponent<T>();
    engine::GameObject* container = UiObject("Container", object);
    container->AddComponent<engine::VerticalLayoutGroup>();
    controller->Container = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(container));
    return controller;
}

}  // namespace

DeveloperPanel* BuildDeveloperPanel(platform::debug_console::DebugConsole* console,
                                    engine::GameObject* parent) {
    engine::GameObject* object = UiObject("DeveloperPanel", parent);
    auto* panel = object->AddComponent<DeveloperPanel>();

    engine::GameObject* templates = UiObject("Templates", object);
    // Keeps the templates out of sight; DeveloperPanel::Row activates the copies it makes.
    templates->SetActive(false);
    engine::GameObject* text = UiObject("TextRow", templates);
    text->AddComponent<engine::Text>();
    panel->TextDisplayPrefab = engine::Ref<engine::GameObject>(text);

    engine::GameObject* button = UiObject("ButtonRow", templates);
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    Label("Text", button);
    panel->ButtonPrefab = engine::Ref<engine::GameObject>(button);

    engine::GameObject* toggle = UiObject("ToggleRow", templates);
    toggle->AddComponent<engine::Toggle>();
    Label("Label", toggle);
    panel->ToggleValuePrefab = engine::Ref<engine::GameObject>(toggle);

    engine::GameObject* slider = UiObject("SliderRow", templates);
    auto* config = slider->AddComponent<FloatValueConfig>();
    // AddSlider reaches the slider and its texts through these references, so a template lacking
    // them would lose its name and value display.
    config->slider = engine::Ref<engine::Slider>(UiObject("Slider", slider)->AddComponent<engine::Slider>());
    config->nameDisplay = engine::Ref<engine::Text>(Label("Name", slider));
    config->valueDisplay = engine::Ref<engine::Text>(Label("Value", slider));
    panel->SliderPrefab = engine::Ref<engine::GameObject>(slider);

    engine::GameObject* dropdown = UiObject("DropDownRow", templates);
    auto* list = dropdown->AddComponent<engine::Dropdown>();
    // AddDropDown writes the row's name into texts on objects called exactly "Label". The caption
    // has another name so that it keeps showing the chosen option.
    Label("Label", dropdown);
    list->captionText = engine::Ref<engine::Text>(Label("Caption", dropdown));
    panel->DropDownPrefab = engine::Ref<engine::GameObject>(dropdown);

    // The look the panel copies onto the console's scaler: the game's portrait reference size.
    auto* scaler = UiObject("PanelScaler", templates)->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    panel->canvasScaler = engine::Ref<engine::CanvasScaler>(scaler);

    platform::debug_console::DebugPanelRoot* root = console != nullptr ? console->panelRoot.Get() : nullptr;
    // Tabs go under the first child of the console's panel root. Without a console, a root or such
    // a child, they go under the panel's own object.
    engine::GameObject* content = object;
    if (root != nullptr && root->gameObject()->transform()->childCount() > 0)
        content = root->gameObject()->transform()->GetChild(0)->gameObject();
    if (content != nullptr) {
        panel->cheatsTabController =
            engine::Ref<CheatsTabController>(AddTab<CheatsTabController>(content, "Cheats"));
        panel->scenesTabController =
            engine::Ref<ScenesTabController>(AddTab<ScenesTabController>(content, "Scenes"));
        panel->languagesTabController =
            engine::Ref<LanguagesTabController>(AddTab<LanguagesTabController>(content, "Languages"));
    }
    return panel;
}

}  // namespace TavikCommon
