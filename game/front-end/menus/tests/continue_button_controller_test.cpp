// The continue buttons: a click posts the bound sound on the controller's object, continues the title
// card once and plays the bookmarks in order; the demo's end button plays its bookmark.

#include "game/front-end/menus/continue_button_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/level/tests/card_scene.h"
#include "game/front-end/menus/demo_end_controller.h"

namespace {

using Names = std::vector<std::string>;
using State = StartSequence::SequenceState;

// Clicks bound buttons, or calls a controller directly, and reads the effects back from records:
// the title card's sequence state, the posted sounds and the log of bookmark plays. The card scene
// supplies a title that has to be waiting for input before a click can continue it. The smaller
// front-end scene is enough for the controller without a flow service and for the demo's end
// button.
TEST(ContinueButtonController, AClickPostsItsSoundContinuesTheCardOnceAndPlaysItsBookmarksInOrder) {
    for (const char* sound : {"ui_continue", ""}) {
        SCOPED_TRACE(std::string("sound '") + sound + "'");
        cardtest::CardScene s;
        engine::Button* button = s.ContinueButton(s.titleButton, sound);
        // The bound call's target is the controller itself, so the bookmarks are set on the very
        // instance that the click will reach.
        auto* controller = button->onClick.persistentCalls[0].target.Get();
        static_cast<ContinueButtonController*>(controller)->onContinueButtonBookmark = {
            engine::Ref<GameLogic::Bookmark>(s.Bookmark("first")),
            engine::Ref<GameLogic::Bookmark>(s.Bookmark("second"))};
        s.FrameReaching(State::WaitForUserInput);
        ASSERT_EQ(s.Title(), State::WaitForUserInput);
        s.Press(button);
        EXPECT_EQ(s.Title(), State::ButtonFadeOut);
        Names onButton;
        // A post reads as event@object, so this suffix keeps what was posted on the Continue
        // object and drops the scene's other sounds.
        for (const std::string& post : cardtest::CardScene::Posts())
            if (post.ends_with("@Continue")) onButton.push_back(post);
        // An empty sound name must leave no post at all, not a post with an empty event.
        EXPECT_EQ(onButton, *sound != '\0' ? Names{"ui_continue@Continue"} : Names{});
        EXPECT_EQ(s.log.Plays(), (Names{"first", "second"}));
    }
}

TEST(ContinueButtonController, WithoutAFlowServiceAClickSaysSoAndStillPlaysItsBookmarks) {
    frontendtest::FrontEndScene s;
    auto* controller = s.world().Spawn<ContinueButtonController>("Continue");
    controller->onContinueButtonBookmark = {engine::Ref<GameLogic::Bookmark>(s.Bookmark("only"))};
    s.world().Step();
    // The error is announced before the call that logs it; the bookmark must play in spite of it.
    s.world().log().ExpectError("No game flow service in the scene to continue.");
    controller->OnContinueButton("");
    EXPECT_EQ(s.log.Plays(), Names{"only"});
}

TEST(DemoEndController, AClickPlaysItsBookmark) {
    frontendtest::FrontEndScene s;
    auto* demo = s.world().Spawn<DemoEndController>("Demo End");
    demo->bookmark = s.Bookmark("demo-end");
    engine::Button* button = s.BoundButton("Continue", demo, "OnContinueButton");
    s.world().Step();
    s.Click(button);
    EXPECT_EQ(s.log.Plays(), Names{"demo-end"});
}

}  // namespace
