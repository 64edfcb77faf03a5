// Controls: drop-down and slider values and their notices, the cross-fade of a button's states, an
// overridden state transition, and listeners bound in a scene file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/engine_types.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"
#include "testkit/ui_scene.h"

using namespace engine;

namespace {

// Walks one drop-down through each way of changing its value and keeps every notice in one list,
// so the list's length shows which calls were silent. The later checks build on the earlier calls,
// so a set added in the middle shifts all the expected counts after it.
TEST(UiDropdown, ASetToTheValueItHasSaysNothingAndANewValueSaysItOnce) {
    testkit::UiScene ui;
    auto* dropdown =
        ui.ImageAt("Resolution", 0, 0, 100, 30, Color(1, 1, 1, 1))->gameObject()->AddComponent<Dropdown>();
    Text* caption = ui.LabelAt("Label", 0, 0, 100, 30, "", 12, dropdown->gameObject());
    dropdown->captionText = caption;
    std::vector<int> heard;
    dropdown->onValueChanged.AddListener([&](int v) { heard.push_back(v); });

    // Runs before there are options: with nothing to choose from, 2 is neither stored nor clamped
    // and no notice goes out.
    dropdown->SetValue(2);
    EXPECT_TRUE(heard.empty()) << "with no options a set is ignored";
    dropdown->ClearOptions();
    dropdown->AddOptions(std::vector<std::string>{"720 x 1280", "1080 x 1920", "1440 x 2560"});
    // Adding options leaves the value at 0 and fills the caption at once, with no SetValue call
    // and no world step between.
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text, "720 x 1280");

    dropdown->SetValue(0);
    EXPECT_TRUE(heard.empty());
    // The first call moves the value from 0 to 2 and gives a notice; the second finds 2 already
    // there and gives none.
    dropdown->SetValue(2);
    dropdown->SetValue(2);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(caption->text, "1440 x 2560");

    // -1 is "nothing chosen"; values past the ends clamp.
    dropdown->SetValue(-1);
    EXPECT_EQ(caption->text, "");
    // -5 clamps to -1, which is already the value, so it is silent; 9 clamps to 2, the last of
    // three options, and is heard. That makes the list 2, -1, 2.
    dropdown->SetValue(-5);
    dropdown->SetValue(9);
    EXPECT_EQ(heard, (std::vector<int>{2, -1, 2}));

    // A refill that selects the first option again stays quiet.
    dropdown->ClearOptions();
    // The value was 2 before the refill. SetValue(0) adds no notice, so clearing and refilling
    // must already have brought it back to 0 quietly; a listener can't count on hearing about a
    // refill.
    dropdown->AddOptions(std::vector<std::string>{"0x", "2x"});
    dropdown->SetValue(0);
    EXPECT_EQ(heard.size(), 3u);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(heard.size(), 3u);
}

// The box covers x 100..300 and y 300..340. The template hangs 120 below it and its one item fills
// the template's top 40. Opening the list makes a "Dropdown List" child with one copy of the item
// per option.
TEST(UiDropdown, AClickOpensTheListAndAClickOnAnItemChoosesIt) {
    testkit::UiScene ui(400, 400);
    auto* dropdown =
        ui.ImageAt("AA", 100, 300, 200, 40, Color(1, 1, 1, 1))->gameObject()->AddComponent<Dropdown>();
    RectTransform* templ = ui.Box("Template", 0, -120, 200, 120, dropdown->gameObject());
    templ->gameObject()->AddComponent<Image>();
    GameObject* item =
        ui.ImageAt("Item", 0, 80, 200, 40, Color(1, 1, 1, 1), templ->gameObject())->gameObject();
    item->AddComponent<Toggle>();
    Text* itemLabel = ui.LabelAt("Item Label", 0, 0, 200, 40, "", 12, item);
    // The template and the text inside its item are both needed: the first is copied to make the
    // list, and the second marks which label in each copy shows the option's text.
    dropdown->templateRect = templ;
    dropdown->itemText = itemLabel;
    dropdown->AddOptions(std::vector<std::string>{"0x", "2x", "4x"});
    // The template itself stays hidden; what the player sees and taps is the copy.
    templ->gameObject()->SetActive(false);
    std::vector<int> heard;
    dropdown->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    ui.world.Step();

    ui.Tap({200, 320});
    ASSERT_TRUE(dropdown->IsExpanded());
    Transform* list = dropdown->transform()->Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    // Each copy is named from its index and text, so option 1 with the text "2x" becomes "Item 1:
    // 2x".
    Transform* second = list->Find("Item 1: 2x");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Find("Item Label")->gameObject()->GetComponent<Text>()->text, "2x");

    // The list starts under the box: item 0 at 260..300, item 1 at 220..260.
    ui.Tap({200, 240});
    EXPECT_EQ(heard, std::vector<int>{1});
    // The drop-down counts as closed as soon as the item is chosen, but the list object is only
    // checked for removal after one more step. Code that looks for the child straight away should
    // not rely on it being gone.
    EXPECT_FALSE(dropdown->IsExpanded());
    ui.world.Step();
    EXPECT_EQ(dropdown->transform()->Find("Dropdown List"), nullptr);

    // A click beside an open list closes it and chooses nothing.
    ui.Tap({200, 320});
    ASSERT_TRUE(dropdown->IsExpanded());
    // (20, 20) is left of both the box and the list, which start at x 100. The press must still
    // reach the drop-down as a reason to close.
    ui.Tap({20, 20});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST(UiSlider, TheValueIsClampedAndNotifiedOnlyWhenItChanges) {
    testkit::UiScene ui;
    auto* slider = ui.Box("Volume", 0, 0, 100, 20)->gameObject()->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // Maximum, then minimum, then value, as the developer panel's rows set them up.
    slider->SetMaxValue(10.0f);
    // The order of the setters shows in the notices. Raising the maximum to 10 leaves the value at
    // 0 and is silent; a minimum of 2 then pushes 0 up to 2 and is heard.
    slider->SetMinValue(2.0f);
    slider->SetValue(5.0f);
    EXPECT_EQ(heard, (std::vector<float>{2.0f, 5.0f})) << "the minimum moved the value up from 0";
    slider->SetValue(25.0f);
    slider->SetValue(11.0f);
    EXPECT_EQ(heard.back(), 10.0f);
    EXPECT_EQ(heard.size(), 3u) << "clamped to the value it already had: no notice";
    // Lowering the maximum re-clamps the value from 10 to 4, with a notice. The range is now 2..4,
    // so the normalized value is (4 - 2) / (4 - 2) = 1.
    slider->SetMaxValue(4.0f);
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(heard.back(), 4.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
    slider->SetWholeNumbers(true);
    // With whole numbers on, 2.6 rounds to 3 and gives the fifth notice. The quiet set to 2 after
    // it must leave the count at five.
    slider->SetValue(2.6f);
    EXPECT_EQ(slider->value(), 3.0f);
    slider->SetValueWithoutNotify(2.0f);
    EXPECT_EQ(heard.size(), 5u);
}

TEST(UiSlider, PressingAlongTheTrackSetsTheValueAndMovesTheHandle) {
    testkit::UiScene ui(400, 400);
    GameObject* slider = ui.ImageAt("Slider", 0, 0, 400, 40, Color(1, 1, 1, 1))->gameObject();
    auto* control = slider->AddComponent<Slider>();
    // The area is stretched over the whole slider, so its 400 pixels are the track along which the
    // handle's anchors move.
    RectTransform* area = ui.Rect("Handle Area", {0, 0}, {1, 1}, {0, 0}, {0, 0}, slider);
    RectTransform* handle = ui.Box("Handle", 0, 0, 20, 40, area->gameObject());
    handle->gameObject()->AddComponent<Image>();
    control->handleRect = handle;
    control->SetMaxValue(100.0f);
    ui.world.Step();
    // The tap lands on the slider's own image, away from the handle at 0..20. 100 of 400 pixels is
    // 0.25 of the way, which gives 25 in the range 0..100 and 0.25 as the handle's anchor.
    ui.Tap({100, 20});
    EXPECT_FLOAT_EQ(control->value(), 25.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
}

TEST(UiButton, ItsColourCrossFadeCompletesWhileTheTimeScaleIsZero) {
    testkit::UiScene ui;
    Image* image = ui.ImageAt("Continue", 0, 0, 100, 100, Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto* button = image->gameObject()->AddComponent<Button>();
    button->colors.fadeDuration = 0.1f;
    ui.world.Step();
    // With the scale at zero a fade driven by scaled time would never advance, so the button must
    // use unscaled time; this is what keeps a pause menu responsive.
    Time::SetTimeScale(0.0f);

    // The touch is not ended in this test, so the button stays pressed while the fade runs.
    Input::Device().Touch(0, {50, 50}, TouchPhase::Began);
    ui.world.Step();
    CanvasRenderer* tint = image->canvasRenderer();
    EXPECT_NE(tint->GetColor(), button->colors.pressedColor) << "fading, not there yet";
    // Thirty steps make half a second, so seven take about 0.117 s, just over the 0.1 s fade.
    ui.world.Step(7);
    EXPECT_EQ(tint->GetColor(), button->colors.pressedColor);
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 1.0f)) << "the graphic's own colour is left alone";

    // Alpha fades too: the disabled colour is half transparent.
    button->SetInteractable(false);
    ui.world.Step(7);
    EXPECT_NEAR(tint->GetColor().a, button->colors.disabledColor.a, 1e-5f);
    // The scale is set through a static call and not through the scene, so it is put back before
    // the test ends.
    Time::SetTimeScale(1.0f);
}

/// A control that shows its states its own way.
class StateRecorder : public Button {
  public:
    // Holds the states in the order they were entered, repeats included.
    std::vector<SelectionState> states;

  protected:
    // Does not call the base version, so the button's own colour change does not run; only the
    // state is kept.
    void DoStateTransition(SelectionState state, bool) override { states.push_back(state); }
};

TEST(UiButton, AnOverriddenStateTransitionHearsEveryState) {
    testkit::UiScene ui;
    auto* button =
        ui.ImageAt("Multi", 0, 0, 100, 100, Color(1, 1, 1, 1))->gameObject()->AddComponent<StateRecorder>();
    ui.world.Step();
    Input::Device().Touch(0, {50, 50}, TouchPhase::Began);
    ui.world.Step();
    Input::Device().Touch(0, {50, 50}, TouchPhase::Ended);
    ui.world.Step();
    // Needs no step: Disabled is recorded within the call. The release before it went back to
    // Selected and not Normal, since the object stays selected after the finger lifts.
    button->SetInteractable(false);
    using S = Selectable::SelectionState;
    // The press selects it first, so it passes through Selected on the way to Pressed.
    EXPECT_EQ(button->states, (std::vector<S>{S::Normal, S::Selected, S::Pressed, S::Selected, S::Disabled}));
}

TEST(UiEvent, ListenersAddedOrRemovedDuringAnInvokeWaitForTheNextOne) {
    UIEvent<int> event;
    std::vector<std::string> heard;
    // Captured by reference, because the first listener is written before the second has an id. It
    // must be filled in before the first Invoke.
    int second = 0;
    event.AddListener([&](int v) {
        heard.push_back("first " + std::to_string(v));
        // Enough new listeners to make the list grow while this one runs.
        if (v == 1)
            for (int i = 0; i < 40; ++i)
                event.AddListener([&](int w) { heard.push_back("late " + std::to_string(w)); });
        // Takes effect within the running Invoke, unlike an added listener, which waits. On the
        // second Invoke the id is already gone and the call changes nothing.
        event.RemoveListener(second);
    });
    second = event.AddListener([&](int v) { heard.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(heard, std::vector<std::string>{"first 1"}) << "the second was removed before its turn";
    heard.clear();
    event.Invoke(2);
    // One original listener plus the 40 late ones. None are added this time, since v is 2.
    EXPECT_EQ(heard.size(), 41u);
    EXPECT_EQ(event.listenerCount(), 41);
    event.RemoveAllListeners();
    EXPECT_EQ(event.listenerCount(), 0);
}

/// A scene component whose methods the scene binds to a button.
class SoundBoard : public Behaviour {
  public:
    std::vector<std::string> posted;
    int steps = 0;
    void Post(std::string eventName) { posted.push_back(std::move(eventName)); }
    // Counts once on each side of a one-frame wait, so a total of 2 shows the routine was resumed
    // and not just started.
    Routine Sequence() {
        ++steps;
        co_yield WaitNextFrame();
        ++steps;
    }
};

TEST(UiButton, ListenersBoundInASceneFileCallNamedMethodsThroughTheRegistry) {
    testkit::UiScene ui(400, 400);
    // The scene text names its types and methods as strings, so they must all be registered before
    // it is built.
    RegisterEngineTypes();
    RegisterUiTypes();
    TypeRegistry::Register<SoundBoard>("SoundBoard", "test")
        .Base<Behaviour>()
        .Method("Post", &SoundBoard::Post, {"eventName"})
        .Method("Sequence", &SoundBoard::Sequence);
    // The three bound calls cover a string argument, a routine with no argument, and a name that
    // was not registered. "ref": 1 ties their targets to the Board's component.
    const char* scene = R"({"objects": [
      {"name": "Board", "components": [{"type": "SoundBoard", "ref": 1}]},
      {"name": "Overlay", "components": [{"type": "engine.Canvas"}], "children": [
        {"name": "Play", "components": [
          {"type": "engine.RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0},
            "pivot": {"x": 0, "y": 0}, "sizeDelta": {"x": 100, "y": 50}}},
          {"type": "engine.Image"},
          {"type": "engine.Button", "fields": {"onClick": {"persistentCalls": [
            {"target": {"ref": 1}, "methodName": "Post", "mode": "String", "stringArgument": "ui_button_default"},
            {"target": {"ref": 1}, "methodName": "Sequence"},
            {"target": {"ref": 1}, "methodName": "Missing"}
          ]}}}
        ]}
      ]}
    ]})";
    ASSERT_TRUE(SceneFiles::BuildFromText(*SceneManager::SceneForNewObjects(), scene, "Test"));
    ui.world.Step();
    auto* board = GameObject::Find("Board")->GetComponent<SoundBoard>();
    // Announced before the tap, because the missing method is reported when the click runs the
    // call.
    ui.world.log().ExpectError("has no method of that name");

    // The centre of the button, which its zero anchors and pivot place at 0..100 by 0..50. The
    // step after the tap gives the waiting routine its next frame.
    ui.Tap({50, 25});
    ui.world.Step();
    EXPECT_EQ(board->posted, std::vector<std::string>{"ui_button_default"});
    EXPECT_EQ(board->steps, 2) << "a bound routine runs on its target (started, then one frame later)";
    EXPECT_EQ(ui.world.log().Count(LogLevel::Error, "Button 'Play': bound call Missing"), 1);
}

}  // namespace
