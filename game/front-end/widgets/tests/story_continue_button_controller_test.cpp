// StoryContinueButtonController: a click posts the bound sound on the controller's object, turns the
// storyteller's page and plays the bookmarks in order.

#include "game/front-end/widgets/story_continue_button_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/level/storyteller_service.h"
#include "testkit/game/front_end_scene.h"

TEST(StoryContinueButtonController, AClickPostsItsSoundTellsTheStorytellerAndPlaysItsBookmarks) {
    using Names = std::vector<std::string>;
    // The second round binds an empty sound name, which must drop the button's own post and
    // nothing else.
    for (const char* sound : {"x", ""}) {
        SCOPED_TRACE(std::string("sound '") + sound + "'");
        frontendtest::FrontEndScene s;
        auto* storyteller = s.world().Spawn<StorytellerService>("Storyteller");
        // The page turn is posted for a page that waits; without this flag the first click would
        // already behave like the second.
        storyteller->waitingForContinue = true;
        auto* controller = s.world().Spawn<StoryContinueButtonController>("Story Continue");
        controller->onContinueButtonBookmark = {engine::Ref<GameLogic::Bookmark>(s.Bookmark("first")),
                                                engine::Ref<GameLogic::Bookmark>(s.Bookmark("second"))};
        engine::Button* button = s.BoundButton("Continue", nullptr, "");
        // The call is built as a scene stores it: a target object, a method name and a fixed
        // string, resolved through the registry when the button is clicked.
        engine::PersistentCall call;
        call.target = engine::Ref<engine::Object>(controller);
        call.methodName = "OnContinueButton";
        call.mode = engine::PersistentListenerMode::String;
        call.stringArgument = sound;
        button->onClick.persistentCalls.push_back(call);
        // This frame lets the start steps run before the first click.
        s.world().Step();

        s.Click(button);
        Names expected;
        // The order matters in the comparison: the button's sound comes before the storyteller's
        // page turn.
        if (*sound != '\0') expected.push_back("x@Story Continue");
        expected.push_back("storyteller_nextpage@SceneAudio");
        EXPECT_EQ(frontendtest::FrontEndScene::Posts(), expected);
        EXPECT_TRUE(storyteller->continuePressed);
        EXPECT_EQ(s.log.Plays(), (Names{"first", "second"}));

        // The second click adds the button's own sound at most: the log grows from 2 to 3 posts
        // with "x" and stays at 1 with the empty name.
        s.Click(button);
        EXPECT_EQ(frontendtest::FrontEndScene::Posts().size(), expected.size() + (*sound != '\0' ? 1 : 0))
            << "a page that no longer waits posts no page turn";
        // Both bookmarks play again although the page no longer waits: two clicks with two
        // bookmarks make 4 plays.
        EXPECT_EQ(s.log.Plays().size(), 4u);
    }
}
