#include "game/mechanisms/drivers/bookmark_touch_driver.h"

#include <gtest/gtest.h>

#include "engine/animation/register_animation_types.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/bookmark.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/sequencer_service.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/test_world.h"

namespace {

struct BookmarkScene {
    testkit::TestWorld world;
    SequencerService* sequencer = nullptr;
    Bookmark* bookmark = nullptr;
    BookmarkTouchDriver* driver = nullptr;

    BookmarkScene() {
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
        sequencer = world.Spawn<SequencerService>("Sequencer");
        bookmark = world.Spawn<Bookmark>("OpenGate");
        driver = world.Spawn<BookmarkTouchDriver>("Lever");
        driver->bookmarkToPlay = bookmark;
        world.Step();
    }
    void Taps(int count) {
        GameTouch touch;
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(driver->Enabled());
            ASSERT_TRUE(driver->CanHandleTap(touch));
            driver->OnTap(touch);
        }
    }
};

}  // namespace

TEST(BookmarkTouchDriver, PlaysOnceWithoutRepeatAndOnEveryTapWithIt) {
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat);
        BookmarkScene s;
        s.driver->repeat = repeat;
        s.Taps(1);
        ASSERT_EQ(s.sequencer->plays().size(), 1u);
        s.sequencer->SetPlayRunning(0, true);  // the first play is still running at the next taps
        EXPECT_FALSE(s.bookmark->HasFinishedPlaying());
        s.Taps(2);
        EXPECT_EQ(s.sequencer->plays().size(), repeat ? 3u : 1u);
        for (const auto& play : s.sequencer->plays()) EXPECT_EQ(play.bookmark.Get(), s.bookmark);
        s.sequencer->SetPlayRunning(0, false);
        EXPECT_TRUE(s.bookmark->HasFinishedPlaying());
    }
}

TEST(BookmarkTouchDriver, TakesTapsOnlyUnderItsName) {
    BookmarkScene s;
    GameTouch touch;
    EXPECT_FALSE(s.driver->CanHandleDrag(touch));
    EXPECT_EQ(s.driver->GetDriverName(), "BookmarkTouchDriver");
}

TEST(BookmarkTouchDriver, WithoutASequencerOrABookmarkATapSaysSo) {
    BookmarkScene s;
    s.driver->bookmarkToPlay = {};
    s.world.log().ExpectError("no bookmark given");
    s.Taps(1);
    EXPECT_TRUE(s.sequencer->plays().empty());

    engine::Object::Destroy(s.sequencer->gameObject());
    s.world.Step();
    s.driver->readyToPlay = true;
    s.world.log().ExpectError("Service is null!");
    s.Taps(1);
    EXPECT_FALSE(s.driver->readyToPlay);
}
