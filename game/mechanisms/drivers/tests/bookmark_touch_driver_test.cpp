/*
 * Taps a driver that starts a bookmark and checks the result at both ends: the driver's own flags
 * and the begins that reach the save service. The scene builds a bookmark whose probe node keeps
 * it running until the test finishes it, then spawns the driver and links the two. Each test taps
 * through one helper that first requires the driver to accept the tap. Plays are counted from
 * publications, so a tap that starts nothing leaves the count unchanged.
 */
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
#include "testkit/game/logic_scene.h"

namespace {

struct BookmarkScene : logictest::LogicScene {
    GameLogic::SequencerService* sequencer = service;
    GameLogic::Bookmark* bookmark = nullptr;
    BookmarkTouchDriver* driver = nullptr;

    BookmarkScene() {
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
        // The gate's graph keeps running until the test ends it.
        bookmark = BookmarkWithProbe("OpenGate", -1);
        driver = world.Spawn<BookmarkTouchDriver>("Lever");
        driver->bookmarkToPlay = bookmark;
        // The bookmark is linked before this first step, so the driver never runs a frame without
        // it.
        world.Step();
    }
    /// How many times the bookmark began (each begin is published to the save service).
    int Plays() const {
        int count = 0;
        // Other ids may be published too, so only those matching this bookmark count.
        for (const auto& publication : save->publications())
            count += publication.id == bookmark->Id() ? 1 : 0;
        return count;
    }
    /// The node the gate's bookmark begins.
    logictest::ProbeNode* Gate() const { return static_cast<logictest::ProbeNode*>(graph->nodes[1].Get()); }

    // A failed assertion here leaves only this helper; the calling test goes on.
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
        ASSERT_EQ(s.Plays(), 1);
        // Without this check, the two later taps could simply be replaying a finished bookmark.
        EXPECT_FALSE(s.bookmark->HasFinishedPlaying());  // the first play is still running at the next taps
        s.Taps(2);
        EXPECT_EQ(s.Plays(), repeat ? 3 : 1);
        s.Gate()->Finish();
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
    EXPECT_EQ(s.Plays(), 0);

    engine::Object::Destroy(s.sequencer->gameObject());
    s.world.Step();
    // Set by hand so that the false read below must come from the next tap.
    s.driver->readyToPlay = true;
    s.world.log().ExpectError("Service is null!");
    s.Taps(1);
    EXPECT_FALSE(s.driver->readyToPlay);
}
