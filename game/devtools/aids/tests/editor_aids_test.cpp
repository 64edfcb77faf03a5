/*
 * Checks that the inspector attributes hand back the arguments they were built with, that the
 * documentation pages differ from one another, and that the notification and trailer hooks leave
 * the scene alone. The attribute checks need no world; the hook test builds one so that it can
 * watch an object, the fixed time step and the log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <type_traits>

#include "engine/core/time.h"
#include "game/devtools/aids/documentation_url.h"
#include "game/devtools/aids/editor_button.h"
#include "game/devtools/aids/inspector_attributes.h"
#include "game/devtools/aids/trailer_controller.h"
#include "tavik-common/core/General/editor_button.h"
#include "tavik-common/core/General/hide_in_normal_inspector.h"
#include "tavik-common/core/General/preview_attributes.h"
#include "tavik-common/core/UI/error_notification.h"
#include "testkit/test_world.h"

namespace {

TEST(EditorAidsTest, AttributesKeepTheirArguments) {
    // With one argument the method name doubles as the button text; with two, the text is
    // separate.
    EditorButton byMethod("BeginPerformanceCapture");
    EXPECT_EQ(byMethod.methodName(), "BeginPerformanceCapture");
    EXPECT_EQ(byMethod.buttonText(), "BeginPerformanceCapture");
    EditorButton labelled("Generate", "Paint vertices");
    EXPECT_EQ(labelled.methodName(), "Generate");
    EXPECT_EQ(labelled.buttonText(), "Paint vertices");

    TavikCommon::EditorButton shared("Rebuild", true);
    EXPECT_EQ(shared.method, "Rebuild");
    EXPECT_TRUE(shared.runtimeOnly);

    // Given only a step, both limits read 0. The three-argument form takes the minimum, the
    // maximum and then the step.
    SteppedFloat step(0.5f);
    EXPECT_EQ(step.step(), 0.5f);
    EXPECT_EQ(step.min(), 0.0f);
    EXPECT_EQ(step.max(), 0.0f);
    SteppedFloat ranged(-1.0f, 2.0f, 0.25f);
    EXPECT_EQ(ranged.min(), -1.0f);
    EXPECT_EQ(ranged.max(), 2.0f);
    EXPECT_EQ(ranged.step(), 0.25f);

    enum class Layers { A, B };
    EXPECT_EQ(BitMaskFieldAttribute(typeid(Layers)).type(), std::type_index(typeid(Layers)));

    // Built without arguments, the attribute names no property and holds no values, so its
    // condition is empty.
    HideInNormalInspector always;
    EXPECT_TRUE(always.propertyName.empty());
    EXPECT_TRUE(always.intValues.empty());
    HideInNormalInspector when("mode", {1, 3});
    EXPECT_EQ(when.propertyName, "mode");
    EXPECT_EQ(when.intValues, (std::vector<int>{1, 3}));
}

// A set of string_view compares characters, not addresses, so two constants with the same text
// would merge and bring the size below 11.
TEST(EditorAidsTest, DocumentationHasElevenDistinctPages) {
    const std::set<std::string_view> pages = {
        DocumentationURL::GEO,          DocumentationURL::MOVERS,      DocumentationURL::MAIN_WIKI,
        DocumentationURL::NAV,          DocumentationURL::LOGIC,       DocumentationURL::CHECKPOINTS,
        DocumentationURL::DEPTH_OFFSET, DocumentationURL::SETTING_UP,  DocumentationURL::BASIC_LEVEL,
        DocumentationURL::UBER_SHADER,  DocumentationURL::WATER_SHADER};
    EXPECT_EQ(pages.size(), 11u);
}

// The console shows error notices itself and trailers are captured outside the game: these hooks
// must leave the scene as it is.
TEST(EditorAidsTest, NotificationAndTrailerHooksDoNothing) {
    testkit::TestWorld world;
    engine::GameObject* visual = world.Create("Visual");
    auto* notification = world.Spawn<TavikCommon::ErrorNotification>("Console");
    // The object is active from the start, so the check after DisableVisual is the one that would
    // notice a hook acting on it.
    notification->errorGameObject = visual;
    notification->HandleLog("boom", "stack", D::LogType::Error);
    notification->EnableVisual("boom");
    EXPECT_TRUE(visual->activeSelf());
    notification->DisableVisual();
    EXPECT_TRUE(visual->activeSelf());

    EXPECT_EQ(TrailerController::Instance, nullptr);  // nothing assigns it
    auto* trailer = world.Spawn<TrailerController>("Trailer");
    // The fixed step is engine-wide rather than part of the trailer object, so it is read before
    // the calls and compared after them.
    const float fixedStep = engine::Time::fixedDeltaTime();
    trailer->StartRecording();
    trailer->StopRecording();
    EXPECT_EQ(engine::Time::fixedDeltaTime(), fixedStep);
    EXPECT_TRUE(world.log().Lines().empty());
    // Checked at compile time: both preview attributes are pure markers that carry no data.
    static_assert(std::is_empty_v<TavikCommon::SpritePreviewAttribute> &&
                  std::is_empty_v<TavikCommon::Texture2DPreviewAttribute>);
}

}  // namespace
