// The cross-sell screen: with remote configuration the third game's button becomes usable and its
// "coming soon" text goes; without it nothing changes.

#include "game/front-end/menus/cross_sell_canvas_logic.h"

#include <gtest/gtest.h>

#include "game/front-end/menus/cross_promo_ui.h"
#include "qn-common/RemoteConfig/remote_config_loader.h"
#include "testkit/game/front_end_scene.h"

namespace {

// Builds cross-promotion entries by hand and checks how their button and "coming soon" text change
// together. Each entry starts in the not-yet-live state, and a click on a bound Update button or a
// direct RefreshUI call then moves it. The two properties are expected to be opposites: a usable
// button goes with a hidden text.
struct Promo {
    CrossPromoUI* ui = nullptr;
    engine::GameObject* soon = nullptr;
    engine::Button* button = nullptr;
};

// The entry starts with a disabled button and a visible text, so an update that does nothing is
// told apart from one that makes it live.
Promo MakePromo(frontendtest::FrontEndScene& s, const char* name) {
    Promo p;
    p.ui = s.world().Spawn<CrossPromoUI>(name);
    p.soon = s.world().Create("Coming Soon", p.ui->gameObject());
    // The button is bound to no target, as the tests read its state and do not click it.
    p.button = s.BoundButton(std::string(name) + " Button", nullptr, "");
    p.button->SetInteractable(false);
    p.ui->_comingSoonText = engine::Ref<engine::GameObject>(p.soon);
    p.ui->_button = p.button;
    return p;
}

TEST(CrossSellCanvasLogic, ApplyUiUpdateMakesTheThirdGameLiveOnlyWithRemoteConfiguration) {
    for (bool withLoader : {false, true}) {
        SCOPED_TRACE(withLoader ? "with a remote configuration loader" : "without one");
        frontendtest::FrontEndScene s;
        if (withLoader) s.world().Spawn<QNCommon::RemoteConfigLoader>("Remote Config");
        auto* screen = s.world().Spawn<CrossSellCanvasLogic>("CrossSell");
        const Promo first = MakePromo(s, "QN1");
        // The first game's entry is built just like the third's, so a difference after the click
        // comes from the screen's choice of entry.
        const Promo third = MakePromo(s, "QN3");
        screen->_qn1CrossPromo = first.ui;
        screen->_qn3CrossPromo = third.ui;
        s.world().Step();
        engine::Button* update = s.BoundButton("Update", screen, "ApplyUiUpdate");
        s.Click(update);
        EXPECT_EQ(third.button->interactable(), withLoader);
        EXPECT_EQ(third.soon->activeSelf(), !withLoader);
        EXPECT_FALSE(first.button->interactable()) << "the first game's button is the scene's";
        EXPECT_TRUE(first.soon->activeSelf());
    }
}

TEST(CrossPromoUI, RefreshUIShowsComingSoonUntilLive) {
    frontendtest::FrontEndScene s;
    const Promo p = MakePromo(s, "QN");
    // Live comes first because the entry starts as not live: true must change both properties, and
    // false must then change both back.
    for (bool live : {true, false}) {
        p.ui->RefreshUI(live);
        EXPECT_EQ(p.button->interactable(), live);
        EXPECT_EQ(p.soon->activeSelf(), !live);
    }
}

}  // namespace
