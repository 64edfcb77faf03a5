// The integration tests' way into the mandala level select: the wheel turned straight to the level's
// button and the button tapped once under the replay flag.

#include "game/devtools/testing/integration_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/boot/fast_forward_scope.h"
#include "game/front-end/level-select/tests/mandala_select_scene.h"

namespace {

using mandalatest::MandalaScene;
using Strings = std::vector<std::string>;

/// L1 to L3 unlocked, L1 and L2 complete: the screen settles on L3, away from L1's face.
void OpenSettled(MandalaScene& s) {
    s.Progress({"L1", "L2", "L3"}, {"L1", "L2"}, "", "L2", "L3");
    s.Open();
    s.Seconds(4.0f);
    s.Take();
}

TEST(IntegrationTestUtil, OpensALevelFromTheMandalaSelectByTurningTheWheelToIt) {
    MandalaScene s;
    OpenSettled(s);
    ASSERT_NE(s.Centred(), static_cast<float>(s.FaceIndexOf(0)));

    EXPECT_EQ(IntegrationTestUtil::GetButtonFromMandalaFrontEndForSceneList(s.levels[0]), s.buttons[0]);
    EXPECT_EQ(IntegrationTestUtil::GetButtonFromMandalaFrontEndForSceneList(s.side), nullptr);
    IntegrationTestUtil::OpenSceneListInMandalaFrontEnd(s.side);
    EXPECT_TRUE(s.Take().empty()) << "a list without a button does nothing";
    EXPECT_EQ(s.controller->selectedButton(), nullptr);

    IntegrationTestUtil::OpenSceneListInMandalaFrontEnd(s.levels[0]);
    EXPECT_FLOAT_EQ(s.Centred(), static_cast<float>(s.FaceIndexOf(0)));
    EXPECT_EQ(s.controller->selectedButton(), s.buttons[0]);
    EXPECT_EQ(s.Take(), Strings{"L1-load (ff)"}) << "tapped once, under the flag";
    EXPECT_FALSE(GameStart::FASTFORWARD) << "the flag is cleared";
}

TEST(IntegrationTestUtil, TheMandalaPathGivesBackAReplayFlagItFoundSet) {
    MandalaScene s;
    OpenSettled(s);
    {
        const FastForwardScope outer;
        IntegrationTestUtil::OpenSceneListInMandalaFrontEnd(s.levels[1]);
        EXPECT_TRUE(GameStart::FASTFORWARD) << "an enclosing replay keeps its flag";
    }
    EXPECT_EQ(s.Take(), Strings{"L2-load (ff)"});
}

TEST(IntegrationTestUtil, AMandalaButtonWithoutAFaceIsOneErrorAndNoTap) {
    MandalaScene s;
    OpenSettled(s);
    s.buttons[0]->face = {};
    s.world().log().ExpectError("Cannot open L1");
    IntegrationTestUtil::OpenSceneListInMandalaFrontEnd(s.levels[0]);
    EXPECT_TRUE(s.Take().empty());
    EXPECT_EQ(s.controller->selectedButton(), nullptr);
}

}  // namespace
