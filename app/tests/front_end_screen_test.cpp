// The shipped front end on the device's screen as the host's options give it: its UI matches the
// screen's height on a wide screen, keeps its panel inside the safe area (beside a cut-out) and
// pillar-boxes its frame beyond 7:3. The sample level and the development and entry scenes keep their
// texts and buttons in safe-area panels too, their fades over the whole screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/devtools/overlay/dev_ui_controller.h"
#include "tavik-common/core/UI/device_safe_area_ui.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

struct Layout {
    float match = -1.0f;
    engine::Vector2 safeMin, safeMax;
    float leftPillar = -1.0f, rightPillar = -1.0f;
};

/// Runs a scene alone for its first frames on the screen the host's options describe; atFrame2 reads
/// its layout in the last of them. The error lines containing one of `allowedErrors` may come.
void RunOnScreen(const char* scene, int width, int height, engine::Rect safeArea, engine::Rect cutout,
                 const std::function<void()>& atFrame2, const std::vector<const char*>& allowedErrors = {}) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("varrow-front-end-screen-" + std::to_string(::getpid()));
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() {
            std::error_code ec;
            for (const char* suffix : {"", "-service", "-gallery"})
                std::filesystem::remove_all(folder.string() + suffix, ec);
            engine::Screen::ResetForTests();
        }
    } cleanup{data};

    testkit::TestWorld world;
    for (const char* error : allowedErrors) world.log().AllowError(error);
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = data.string();
    options.scene = scene;
    // Before the front end's own start step asks for a level map the host's single-scene run has not.
    options.frames = 3;
    // Drawn, as a device draws every frame: the canvases take the scaler's match as they draw.
    options.framesOut = (data / "frames").string();
    options.screenWidth = width;
    options.screenHeight = height;
    options.safeArea = safeArea;
    options.cutouts = {cutout};
    const hosttest::HostRun run = hosttest::RunHostForReport(options, [&](int frame, bool) {
        if (frame == 2) atFrame2();
    });
    EXPECT_EQ(run.exitCode, 0);
}

Layout RunFrontEnd(int width, int height, engine::Rect safeArea, engine::Rect cutout) {
    Layout layout;
    RunOnScreen("FrontEnd", width, height, safeArea, cutout, [&] {
        if (engine::GameObject* ui = engine::GameObject::Find("Front End UI"))
            layout.match = ui->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight;
        if (engine::RectTransform* panel = engine::RectTransform::Of(engine::GameObject::Find("Safe Area"))) {
            layout.safeMin = panel->anchorMin();
            layout.safeMax = panel->anchorMax();
        }
        if (engine::RectTransform* frameRect =
                engine::RectTransform::Of(engine::GameObject::Find("Aspect Frame"))) {
            layout.leftPillar = frameRect->offsetMin().x;
            layout.rightPillar = -frameRect->offsetMax().x;
        }
    });
    return layout;
}

TEST(FrontEndScreen, TheUIMatchesHeightKeepsInsideTheSafeAreaAndPillarBoxesBeyondSevenToThree) {
    struct Case {
        const char* name;
        int width;
        float pillar;  ///< canvas units each side
    };
    // The canvas is 1920 units high on a wide screen: 2400 x 1080 is 4266.7 wide, under 7:3 of 1920
    // (4480); 2800 x 1080 is 4977.8 wide, (4977.8 - 4480) / 2 over on each side.
    const Case cases[] = {{"2400 x 1080", 2400, 0.0f}, {"2800 x 1080", 2800, 248.889f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 100-pixel cut-out at the left edge; the safe area starts beside it.
        const Layout layout = RunFrontEnd(c.width, 1080, engine::Rect(100, 0, c.width - 100.0f, 1080),
                                          engine::Rect(0, 440, 100, 200));
        EXPECT_EQ(layout.match, 1.0f);
        EXPECT_NEAR(layout.safeMin.x, 100.0f / c.width, 1e-5f);
        EXPECT_NEAR(layout.safeMin.y, 0.0f, 1e-5f);
        EXPECT_NEAR(layout.safeMax.x, 1.0f, 1e-5f);
        EXPECT_NEAR(layout.safeMax.y, 1.0f, 1e-5f);
        EXPECT_NEAR(layout.leftPillar, c.pillar, 0.01f);
        EXPECT_NEAR(layout.rightPillar, c.pillar, 0.01f);
    }
}

TEST(SampleLevelScreen, TheCanvasesKeepTheirTextsAndButtonsInsideTheSafeAreaAndTheFadeOverTheWholeScreen) {
    struct Anchors {
        engine::Vector2 min{-1.0f, -1.0f}, max{-1.0f, -1.0f};
    };
    const char* const names[] = {"Safe Area", "Overlay Safe Area", "Fade"};
    std::vector<Anchors> anchors(std::size(names));
    std::vector<std::string> heldOutside;
    // A 100-pixel cut-out at the left edge of a 2400 x 1080 screen; the safe area starts beside it.
    RunOnScreen("Sample", 2400, 1080, engine::Rect(100, 0, 2300, 1080), engine::Rect(0, 440, 100, 200), [&] {
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (engine::RectTransform* rect = engine::RectTransform::Of(engine::GameObject::Find(names[i])))
                anchors[i] = {rect->anchorMin(), rect->anchorMax()};
        // The canvases' on-screen texts and buttons sit in the panels.
        for (const char* held : {"InGameMenu", "PausePanel", "Build Label", "Level Name", "Sound Button"}) {
            const engine::GameObject* object = engine::GameObject::Find(held);
            const engine::Transform* parent = object != nullptr ? object->transform()->parent() : nullptr;
            if (parent == nullptr || parent->gameObject()->name.find("Safe Area") == std::string::npos)
                heldOutside.push_back(held);
        }
    });
    const struct {
        engine::Vector2 min, max;
    } expected[] = {{{100.0f / 2400, 0}, {1, 1}}, {{100.0f / 2400, 0}, {1, 1}}, {{0, 0}, {1, 1}}};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NEAR(anchors[i].min.x, expected[i].min.x, 1e-5f);
        EXPECT_NEAR(anchors[i].min.y, expected[i].min.y, 1e-5f);
        EXPECT_NEAR(anchors[i].max.x, expected[i].max.x, 1e-5f);
        EXPECT_NEAR(anchors[i].max.y, expected[i].max.y, 1e-5f);
    }
    EXPECT_EQ(heldOutside, std::vector<std::string>{}) << "on-screen elements outside a safe-area panel";
}

/// Whether a safe-area panel holds the object, however deep.
bool InSafeAreaPanel(const engine::GameObject& object) {
    for (const engine::Transform* up = object.transform()->parent(); up != nullptr; up = up->parent())
        if (up->gameObject()->GetComponent<TavikCommon::DeviceSafeAreaUI>() != nullptr) return true;
    return false;
}

TEST(EntryScenesScreen, TheCanvasesKeepTheirElementsInsideTheSafeAreaAndTheirFadesOverTheWholeScreen) {
    struct Case {
        const char* scene;
        std::vector<const char*> panels;       ///< each fits the safe area
        std::vector<const char*> wholeScreen;  ///< each covers the cut-out too
        std::vector<const char*> held;         ///< each sits in a panel
        std::vector<const char*> allowedErrors = {};
    };
    const Case cases[] = {
        {"SceneList", {"Safe Area"}, {}, {"Title", "Buttons"}},
        // The developer panel is opened first: its backdrop covers the screen, its tabs a panel of its own.
        {"DevScene",
         {"UI Safe Area", "Teleport Safe Area", "Panel Safe Area"},
         {"Panel"},
         {"Title", "Close", "Stats"}},
        {"FrontEndPrelude", {"Safe Area"}, {"Fade"}, {}},
        {"FrontEndScroll", {"Safe Area"}, {"Fade"}, {"Level View"}},
        // Off the Android device only the guest button shows; the sign-in buttons are its siblings. Alone,
        // without the launcher's start, the login library's messages have no Android logger.
        {"ChinaLogin", {"Safe Area"}, {}, {"Guest Button"}, {"Android Logger is null!", "reportData failed"}},
        {"ChinaStar", {"Safe Area"}, {}, {"Star Panel", "Start Button"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        struct Anchors {
            engine::Vector2 min{-1.0f, -1.0f}, max{-1.0f, -1.0f};
        };
        std::vector<Anchors> panels(c.panels.size());
        std::vector<std::array<engine::Vector3, 4>> corners(c.wholeScreen.size());
        std::vector<std::string> heldOutside, wholeInPanel;
        // A 100-pixel cut-out at the left edge of a 2400 x 1080 screen; the safe area starts beside it.
        RunOnScreen(
            c.scene, 2400, 1080, engine::Rect(100, 0, 2300, 1080), engine::Rect(0, 440, 100, 200),
            [&] {
                if (engine::GameObject* dev = engine::GameObject::Find("Dev UI"))
                    dev->GetComponent<DevUIController>()->Open();
                for (std::size_t i = 0; i < c.panels.size(); ++i)
                    if (engine::RectTransform* rect =
                            engine::RectTransform::Of(engine::GameObject::Find(c.panels[i])))
                        panels[i] = {rect->anchorMin(), rect->anchorMax()};
                for (std::size_t i = 0; i < c.wholeScreen.size(); ++i) {
                    engine::GameObject* object = engine::GameObject::Find(c.wholeScreen[i]);
                    if (engine::RectTransform* rect = engine::RectTransform::Of(object))
                        rect->GetWorldCorners(corners[i]);
                    if (object != nullptr && InSafeAreaPanel(*object))
                        wholeInPanel.push_back(c.wholeScreen[i]);
                }
                for (const char* held : c.held) {
                    const engine::GameObject* object = engine::GameObject::Find(held);
                    if (object == nullptr || !InSafeAreaPanel(*object)) heldOutside.push_back(held);
                }
            },
            c.allowedErrors);
        for (std::size_t i = 0; i < c.panels.size(); ++i) {
            SCOPED_TRACE(c.panels[i]);
            EXPECT_NEAR(panels[i].min.x, 100.0f / 2400, 1e-5f);
            EXPECT_NEAR(panels[i].min.y, 0.0f, 1e-5f);
            EXPECT_NEAR(panels[i].max.x, 1.0f, 1e-5f);
            EXPECT_NEAR(panels[i].max.y, 1.0f, 1e-5f);
        }
        // On a screen-space canvas the corners are screen pixels: the cut-out's column is covered too.
        for (std::size_t i = 0; i < c.wholeScreen.size(); ++i) {
            SCOPED_TRACE(c.wholeScreen[i]);
            EXPECT_NEAR(corners[i][0].x, 0.0f, 0.01f);
            EXPECT_NEAR(corners[i][0].y, 0.0f, 0.01f);
            EXPECT_NEAR(corners[i][2].x, 2400.0f, 0.01f);
            EXPECT_NEAR(corners[i][2].y, 1080.0f, 0.01f);
        }
        EXPECT_EQ(wholeInPanel, std::vector<std::string>{})
            << "full-screen elements inside a safe-area panel";
        EXPECT_EQ(heldOutside, std::vector<std::string>{}) << "on-screen elements outside a safe-area panel";
    }
}

}  // namespace
