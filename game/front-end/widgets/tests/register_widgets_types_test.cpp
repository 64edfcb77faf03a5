// What scene logic calls by name: every operation the scenes bind resolves through the registry, and
// those that take time hand the caller a routine to run.

#include "game/front-end/widgets/register_widgets_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "game/front-end/widgets/text_fader.h"
#include "testkit/game/front_end_scene.h"

// Scenes name types and methods as strings, so a renamed or unregistered one still compiles and
// the call fails when it is made. The tables below spell out the names that must resolve; a name
// changed in a RegisterType has to change here and in the scenes that bind it.
TEST(FrontEndRegistration, EveryBoundOperationResolvesByName) {
    frontendtest::FrontEndScene s;
    struct Case {
        const char* type;
        std::vector<const char*> methods;
    };
    const Case cases[] = {
        {"UIService",
         {"SetOverlayColor", "RunFade", "DisableInput", "EnableInput", "HideLevelCompleteAndGoCaptureUI",
          "HideLevelCompleteAndShowMandala", "ShowCameraCaptureUIFromLevelComplete",
          "ShowMandalaUIFromLevelComplete", "HideManadalaButton"}},
        {"PauseMenuController",
         {"ShowInGameUI", "HideInGameUI", "ShowPauseMenu", "HidePauseMenu", "ShowQuitDialogue",
          "CancelQuitDialogue", "ShowPauseMenuOnDefaultMenu", "HideEntirePauseMenu", "ShowPauseMenuAudio",
          "HidePauseMenuAudio", "ShowQuitDialogueAudio", "CancelQuitDialogueAudio",
          "ConfirmQuitDialogueAudio", "SetButtonColors", "SetMenuTextColor", "SetCameraGuidesColor",
          "LerpButtonsToColor", "ExitLevel"}},
        {"AlphaFader", {"UpdateAlpha", "Show", "Hide", "StartFade", "FadeToOpaque", "FadeToTransparent"}},
        {"TextFader", {"StartFade"}},
        {"ContinueButton", {"Activate"}},
        {"StoryContinueButtonController", {"OnContinueButton"}},
    };
    for (const Case& c : cases) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
        // A fatal check, because the lines below dereference the type.
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_TRUE(type->CanCreate()) << c.type;
        // The lookup goes by name alone and cannot tell whether each overload is registered, which
        // is why TextFader's StartFade is also invoked further down.
        for (const char* method : c.methods)
            EXPECT_NE(type->FindMethod(method), nullptr) << c.type << "." << method;
    }
    // For these types the test asks just that the name is known; it expects no particular method.
    for (const char* name :
         {"SceneLoadingText", "BundleVersionText", "MultiGraphicButton", "OscillateScale",
          "BackButtonHandler", "DoubleTapButton", "CameraMenuController", "SettingsCanvasLogic"})
        EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;

    // Both TextFader overloads, and a timed operation called by name gives its routine.
    auto* fader = s.world().Spawn<TextFader>("Fader");
    // An empty argument list selects the overload that fades between the stored colours.
    EXPECT_TRUE(engine::TypeRegistry::Find("TextFader")->Invoke("StartFade", fader, {}));
    const engine::Value toColour[] = {engine::Value(engine::Color(1, 0, 0, 1))};
    // A single colour selects the other overload; the check on the fader's end colour proves that
    // the argument arrived.
    EXPECT_TRUE(engine::TypeRegistry::Find("TextFader")->Invoke("StartFade", fader, toColour));
    EXPECT_EQ(fader->to, engine::Color(1, 0, 0, 1));
    // The arguments follow RunFade's order: start colour, end colour, then a time of 0, so no
    // frames are needed to finish.
    const engine::Value fade[] = {engine::Value(engine::Color(0, 0, 0, 1)),
                                  engine::Value(engine::Color(0, 0, 0, 0)), engine::Value(0.0f)};
    const engine::InvokeResult result =
        engine::TypeRegistry::Find("UIService")->Invoke("RunFade", s.host, fade);
    // Invoke reports failure in its result instead of throwing here, so the error text is printed
    // before the value is used.
    ASSERT_TRUE(result) << result.error;
    ASSERT_NE(result.value.AsRoutine(), nullptr);
    // The routine is stepped by hand, without the scheduler; false means it has nothing left to
    // run.
    EXPECT_FALSE(result.value.AsRoutine()->MoveNext()) << "a fade of time 0 ends in its first step";
}
