// The arcade edition's entry: the intro's completion hands over to the first scene exactly once, and a
// label takes the edition's own text id at set-up.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "game/editions/arcade/alternate_game_text_setter.h"
#include "game/editions/arcade/lumora_splash_logic.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "game/foundation/text/game_text.h"
#include "platform/video/video_player.h"
#include "tavik-common/lumora-video/lumora_video.h"

namespace {

using platform::video::VideoPlayer;
using platform::video::VideoScript;
using TavikCommon::LumoraVideo;

/// Every scene loads, empty.
struct AnySceneLoads {
    AnySceneLoads() {
        // Both callbacks answer true and leave the scene untouched, so a scene change succeeds
        // without any scene data.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [](engine::Scene&, const std::string&) { return true; }});
    }
    // The scene source is static, so an empty one is put back for the tests that follow.
    ~AnySceneLoads() { engine::SceneManager::SetSceneSource({}); }
};

TEST(LumoraSplashLogicTest, TheIntrosEndLoadsTheFirstSceneOnceAndLeavesTheList) {
    progress::World w;
    const AnySceneLoads scenes;
    // At 0.25 s a frame the 0.5 s clip lasts two frames, which with the one prepare frame fits
    // well within the six-frame loop below.
    engine::Time::SetFrameTime(0.25f);
    const std::string assets = (w.world.dataFolder() / "streaming").string();
    engine::Application::SetStreamingAssetsPath(assets);
    // A portrait screen with 1920 / 1080 = 16:9, matching the folder and name of the clip written
    // below.
    engine::Screen::SetSize(1080, 1920);
    engine::File::CreateDirectory(assets + "/Lumora/16x9");
    // The clip is a small JSON text that gives its length; the script below leaves the length
    // unset, so this 0.5 s applies.
    engine::File::WriteAllText(assets + "/Lumora/16x9/16x9_Portrait.mp4", R"({"length": 0.5})");
    VideoPlayer::SetScript(VideoScript{.prepareFrames = 1, .failPrepare = false, .length = std::nullopt});
    w.map->sceneLists.clear();  // no levels: LoadFirstScene opens the front end, which names the call

    engine::GameObject* intro = w.world.Create("Intro");
    // Kept inactive while it is put together, so that the video's set-up finds its player and the
    // play-on-start flag already in place.
    intro->SetActive(false);
    auto* player = intro->AddComponent<VideoPlayer>();
    auto* video = intro->AddComponent<LumoraVideo>();
    video->_videoPlayer = engine::Ref<VideoPlayer>(player);
    video->_playOnStart = true;
    intro->SetActive(true);
    auto* logic = w.world.Spawn<LumoraSplashLogic>("Splash");
    // Assigned before the first step, because Start reads the reference to subscribe and does
    // nothing if it is null.
    logic->_lumoraVideo = engine::Ref<LumoraVideo>(video);

    w.world.log().ExpectError("LoadFirstScene: the build record does not list the front end");
    // Static, so a value left by an earlier test would end the loop before its first frame.
    LoadingScene::nextSceneToLoad.clear();
    for (int frame = 0; frame < 6 && LoadingScene::nextSceneToLoad.empty(); ++frame) w.world.Step();
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/FrontEnd.json");
    // The intro's scene is still there until the frame ends.
    EXPECT_TRUE(video->Complete);
    // VideoCompleted has already removed its handler, without waiting for the splash object to be
    // destroyed.
    EXPECT_EQ(video->OnVideoCompleted.Size(), 0u);
    w.world.Step(2);
    // Each call of LoadFirstScene logs this error here, so a count of one after two further frames
    // shows a single handover.
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, "LoadFirstScene"), 1);
}

TEST(AlternateGameTextSetterTest, ANonEmptyEditionIdReplacesTheLabelsIdAtSetUp) {
    struct Case {
        const char* plenvoTextId;
        const char* qnPlusTextId;
        const char* textId;
    };
    // The second case has an empty edition id: the label keeps MENU_PLAY, and QN_PLAY is used in
    // neither case.
    const Case cases[] = {{"ARCADE_PLAY", "QN_PLAY", "ARCADE_PLAY"}, {"", "QN_PLAY", "MENU_PLAY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plenvoTextId);
        testkit::TestWorld world;
        engine::GameObject* object = world.Create("Label");
        // Inactive until the ids are set, because Awake reads them once, on activation.
        object->SetActive(false);
        auto* label = object->AddComponent<GameText>();
        label->textId = "MENU_PLAY";
        auto* setter = object->AddComponent<AlternateGameTextSetter>();
        setter->plenvoTextId = c.plenvoTextId;
        setter->qnPlusTextId = c.qnPlusTextId;
        object->SetActive(true);
        EXPECT_EQ(label->textId, c.textId);
        // Returns the edition's own id even when it is empty; it does not fall back to the label's
        // id.
        EXPECT_EQ(setter->GetAlternateText(), c.plenvoTextId);
    }
}

}  // namespace
