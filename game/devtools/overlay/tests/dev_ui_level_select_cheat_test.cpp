// The overlay's level-select cheat on the mandala level select's test screen: the screen's own cheat
// runs and the overlay closes.

#include <gtest/gtest.h>

#include "engine/io/application.h"
#include "game/devtools/overlay/dev_ui_controller.h"
#include "game/front-end/level-select/tests/mandala_select_scene.h"

namespace {

TEST(DevUILevelSelectCheat, CompletesTheFirstOpenLevelReloadsAndCloses) {
    mandalatest::MandalaScene s;
    engine::Application::SetDevelopmentBuild(true);
    // The overlay here has no pages: its start step reports the missing templates and services.
    s.world().log().AllowError("no template for a");
    s.world().log().AllowError("Service is null!");
    s.world().log().AllowError("no NavInput");
    auto* overlay = s.world().Spawn<DevUIController>("DevUI");
    s.Progress({"L1", "L2"}, {"L1"}, "", "L1", "L2");
    s.Open();
    overlay->Open();

    overlay->OnCompleteNextLevelOnLevelSelect();
    EXPECT_TRUE(s.progress->IsLevelComplete("L2"));
    EXPECT_FALSE(s.progress->IsLevelComplete("L3"));
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/FrontEnd.json") << "the front end reloads";
    EXPECT_FALSE(overlay->isOpen());
    engine::Application::SetDevelopmentBuild(false);
}

}  // namespace
