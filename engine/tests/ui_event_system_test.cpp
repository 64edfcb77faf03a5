// The event system: simulated touches reaching controls through ray casts and the hierarchy, the
// checks a click passes and a code invoke skips, the over-UI answer per finger, and drags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "testkit/ui_scene.h"

using namespace engine;

namespace {

/// Records the pointer events it takes.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    // One list for all three handlers, so a test can check their order as well as their number.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData& data) override {
        // Keeps the click count in the text, so a test can tell a repeated click from a fresh one.
        events.push_back("click " + std::to_string(data.clickCount));
    }
};

// A button under a canvas group, with a counter on its click. The tests reach the same button by
// touch, through the group, and from code.
struct ButtonScreen {
    // Declared first, so it is built before the other members and destroyed after them; the
    // pointers below refer to objects in its scene.
    testkit::UiScene ui{400, 400};
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    ButtonScreen() {
        GameObject* panel = ui.Box("Panel", 0, 0, 400, 400)->gameObject();
        group = panel->AddComponent<CanvasGroup>();
        ui.ImageAt("Play", 100, 100, 200, 80, Color(1, 1, 1, 1), panel);
        button = ui.canvas->transform()->Find("Panel/Play")->gameObject()->AddComponent<Button>();
        // The listener holds this object's address, so a ButtonScreen has to stay where it was
        // made and not be copied or moved.
        button->onClick.AddListener([this] { ++clicks; });
        ui.world.Step();
    }
};

TEST(UiEventSystem, ANonInteractableGroupBlocksASimulatedClickButNotACodeInvoke) {
    ButtonScreen s;
    // The centre of the button, which covers x 100..300, y 100..180. The tap at (50, 50) is over
    // the panel alone, which has no graphic to hit.
    s.ui.Tap({200, 140});
    EXPECT_EQ(s.clicks, 1);
    s.ui.Tap({50, 50});
    EXPECT_EQ(s.clicks, 1) << "beside the button";

    s.group->SetInteractable(false);
    // Turning the group off reaches the button at once, with no step between.
    EXPECT_EQ(s.button->currentSelectionState(), Selectable::SelectionState::Disabled);
    s.ui.Tap({200, 140});
    EXPECT_EQ(s.clicks, 1);
    // Presses without releasing, because the over-UI question is asked about a finger that is
    // down.
    Input::Device().Touch(0, {200, 140}, TouchPhase::Began);
    s.ui.world.Step();
    EXPECT_TRUE(s.ui.events->IsPointerOverGameObject(0))
        << "the blocked button still keeps the touch off the world";
    // Lifts the finger so that later taps start from a clean state.
    Input::Device().Touch(0, {200, 140}, TouchPhase::Ended);
    s.ui.world.Step();

    // Calls the event directly, past the ray cast and the interactable checks. Code that must
    // respect a disabled button has to test that itself.
    s.button->onClick.Invoke();
    EXPECT_EQ(s.clicks, 2);

    // Inactive or disabled controls take no clicks either.
    s.group->SetInteractable(true);
    s.button->SetEnabled(false);
    s.ui.Tap({200, 140});
    EXPECT_EQ(s.clicks, 2);
}

TEST(UiEventSystem, AClickOnAChildRunsTheFirstHandlerUpTheHierarchy) {
    testkit::UiScene ui(400, 400);
    GameObject* card = ui.Box("Card", 0, 0, 400, 400)->gameObject();
    GameObject* row = ui.Box("Row", 0, 100, 400, 100, card)->gameObject();
    ui.ImageAt("Icon", 10, 10, 50, 50, Color(1, 1, 1, 1), row);
    auto* rowHandler = row->AddComponent<Recorder>();
    auto* cardHandler = card->AddComponent<Recorder>();
    ui.world.Step();

    // Hits the icon, at x 10..60, y 110..160, the only graphic here. It has no handler, so the
    // event climbs to the row, and the card above never hears it.
    ui.Tap({30, 130});
    EXPECT_EQ(rowHandler->events, (std::vector<std::string>{"down", "up", "click 1"}));
    EXPECT_TRUE(cardHandler->events.empty()) << "the nearest handler takes it; it goes no further";

    PointerEventData data;
    GameObject* icon = row->transform()->Find("Icon")->gameObject();
    // Returns the object whose handler ran, not the one it started from. GetEventHandler below
    // makes the same climb but only looks.
    EXPECT_EQ(ui.events->ExecuteHierarchy(icon, data, PointerEventType::Click), row);
    rowHandler->SetEnabled(false);
    EXPECT_EQ(ui.events->GetEventHandler(icon, PointerEventType::Click), card)
        << "a disabled handler is passed by";
}

TEST(UiEventSystem, QuickClicksOnOneObjectCountUp) {
    testkit::UiScene ui(400, 400);
    auto* handler =
        ui.ImageAt("Target", 0, 0, 100, 100, Color(1, 1, 1, 1))->gameObject()->AddComponent<Recorder>();
    ui.world.Step();
    ui.Tap({50, 50});
    ui.Tap({50, 50});
    // The first two taps follow each other closely and count 1, 2. The pause has to be longer than
    // the time allowed between clicks, or the third would count 3.
    ui.world.Step(30);  // half a second apart: the count starts again
    ui.Tap({50, 50});
    const std::vector<std::string> expected{"down",    "up",   "click 1", "down",   "up",
                                            "click 2", "down", "up",      "click 1"};
    EXPECT_EQ(handler->events, expected);
}

TEST(UiEventSystem, PointerOverUIIsAnsweredPerFingerFromRaycastTargets) {
    testkit::UiScene ui(400, 400);
    ui.ImageAt("Menu", 0, 300, 400, 100, Color(1, 1, 1, 1));
    Image* decoration = ui.ImageAt("Decoration", 0, 0, 100, 100, Color(1, 1, 1, 1));
    // Still drawn, but passed over by ray casts, so finger 2 in the middle of it is over nothing.
    decoration->raycastTarget = false;
    Input::Device().Touch(0, {200, 350}, TouchPhase::Began);
    Input::Device().Touch(1, {200, 150}, TouchPhase::Began);
    Input::Device().Touch(2, {50, 50}, TouchPhase::Began);
    ui.world.Step();
    // Three fingers are down in the same step and each is answered by its own id: finger 0 is on
    // the menu, and finger 1 is on bare canvas.
    EXPECT_TRUE(ui.events->IsPointerOverGameObject(0));
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(1));
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(2)) << "a graphic that takes no rays is not UI to touch";
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(7)) << "no such finger";
    EXPECT_EQ(EventSystem::current(), ui.events);
}

TEST(UiEventSystem, RayCastsListHitsFrontFirstIntoRoomForFifty) {
    testkit::UiScene ui(400, 400);
    Image* back = ui.ImageAt("Back", 0, 0, 200, 200, Color(1, 1, 1, 1));
    Image* front = ui.ImageAt("Front", 50, 50, 100, 100, Color(1, 1, 1, 1));
    auto* popup = ui.world.Spawn<Canvas>("Popup");
    popup->sortingOrder = 5;
    // Fully transparent, yet still expected as the first hit: alpha plays no part in whether a
    // graphic takes rays.
    Image* top = ui.ImageAt("Top", 0, 0, 400, 400, Color(1, 1, 1, 0), popup->gameObject());
    // The canvas made first in the list, so the sorting order (not the order made) puts it in front.
    ui.canvas->sortingOrder = 0;
    ui.world.Step();

    PointerEventData pointer;
    pointer.position = {100, 100};
    std::vector<RaycastResult> results;
    ui.events->RaycastAll(pointer, results);
    ASSERT_EQ(results.size(), 3u);
    // The canvas with the higher sorting order comes first; within one canvas, the later sibling
    // comes before the earlier.
    EXPECT_EQ(results[0].gameObject.Get(), top->gameObject());
    EXPECT_EQ(results[1].gameObject.Get(), front->gameObject());
    EXPECT_EQ(results[2].gameObject.Get(), back->gameObject());

    // Each covers x and y 90..110, so with the three above, 63 graphics lie under the pointer. The
    // list must stop at its limit.
    for (int i = 0; i < 60; ++i) ui.ImageAt("Stack", 90, 90, 20, 20, Color(1, 1, 1, 1));
    results.clear();
    ui.events->RaycastAll(pointer, results);
    EXPECT_EQ(results.size(), EventSystem::kMaxRaycastResults);
}

TEST(UiEventSystem, DraggingAScrollViewMovesItsContentAndTakesTheClickFromTheButtonPressed) {
    testkit::UiScene ui(400, 400);
    GameObject* view = ui.Box("View", 0, 0, 400, 200)->gameObject();
    // Gives the view a surface of its own to hit, so a press where no item lies can still start a
    // drag.
    view->AddComponent<Image>();
    // Hangs from the view's top edge and is 600 high in a 200 high view, which leaves 400 to
    // scroll.
    RectTransform* content = ui.Rect("Content", {0, 1}, {1, 1}, {0, -600}, {0, 0}, view);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the content stays where the release leaves it, so exact positions can be
    // compared.
    scroll->inertia = false;
    ui.ImageAt("Item", 0, 500, 400, 100, Color(1, 1, 1, 1), content->gameObject());
    int clicks = 0;
    content->transform()->Find("Item")->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [&] { ++clicks; });
    ui.world.Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "starts at the top";
    // The later positions are measured from here, so the test doesn't depend on the number the
    // layout starts with.
    const float top = content->anchoredPosition().y;

    Input::Device().Touch(0, {200, 150}, TouchPhase::Began);
    ui.world.Step();
    // The finger rises 80 in all, but the content only 60: the first move, to 170, is used up in
    // passing the drag threshold, and 170 to 230 is followed.
    for (float y : {170.0f, 190.0f, 210.0f, 230.0f}) {
        Input::Device().Touch(0, {230, y}, TouchPhase::Moved);
        ui.world.Step();
    }
    Input::Device().Touch(0, {230, 230}, TouchPhase::Ended);
    ui.world.Step();
    // The drag starts once the finger is past the threshold, and follows it from there.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, top + 60.0f) << "moved with the finger, up and only up";
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    // The finger went down on the item's button and lifts at (230, 230), where the item has moved
    // with the content to y 160..260. It is the drag that withholds the click, not the place of
    // release.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 60.0f / 400.0f, 1e-4f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    // At 0 the bottom of the content meets the bottom of the view, which puts it the full 600 -
    // 200 = 400 above its start.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, top + 400.0f);
    // Clamped: dragging further up stops at the bottom of the content.
    Input::Device().Touch(0, {200, 50}, TouchPhase::Began);
    ui.world.Step();
    // This first move gets past the threshold; the next one, 120 further up, would carry the
    // content beyond its end if it weren't clamped.
    Input::Device().Touch(0, {200, 70}, TouchPhase::Moved);
    ui.world.Step();
    Input::Device().Touch(0, {200, 190}, TouchPhase::Moved);
    ui.world.Step();
    Input::Device().Touch(0, {200, 190}, TouchPhase::Ended);
    ui.world.Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, top + 400.0f);
}

TEST(UiEventSystem, AToggleFlipsOnAClickAndTellsOnlyChanges) {
    testkit::UiScene ui(400, 400);
    auto* toggle =
        ui.ImageAt("Sound", 0, 0, 100, 100, Color(1, 1, 1, 1))->gameObject()->AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    ui.world.Step();
    ui.Tap({50, 50});
    ui.Tap({50, 50});
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    // The toggle starts on, so two taps give false, then true. SetIsOn(true) repeats the present
    // value and the last call is the quiet one, so neither is heard.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
