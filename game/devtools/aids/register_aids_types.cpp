/*
 * Registers the aid components under string names, together with the fields and methods that can
 * be reached by name. The preview, frame-rate and animation-sampling classes have no RegisterType
 * of their own, so their bindings are kept here and a new field or method on them needs an entry
 * in this function to be registered.
 */
#include "game/devtools/aids/register_aids_types.h"

#include "game/devtools/aids/animation_sample_utility.h"
#include "game/devtools/aids/change_level_for_game_texts.h"
#include "game/devtools/aids/editor_aid_components.h"
#include "game/devtools/aids/fps_indicator.h"
#include "game/devtools/aids/trailer_controller.h"
#include "game/devtools/aids/vertex_color_poke.h"
#include "game/foundation/services/registration.h"
#include "qn-common/Debug/geometry_investigator_gismos.h"
#include "tavik-common/core/UI/error_notification.h"

void RegisterAidsTypes() {
    using Preview = ChangeLevelForGameTexts;
    // The strings are separate from the C++ members, so renaming a member leaves its registered
    // name alone; odd spellings such as "storyTellerTex" have to match whatever looks them up.
    // Values given to storyTellerTexts beforehand do not last, since the first Update clears and
    // refills the list, whereas currentLevel is the index that the first cycle steps on from.
    RegisterComponent<Preview>("ChangeLevelForGameTexts", [](auto& t) {
        t.Field("levelMap", &Preview::levelMap)
            .Field("gameTextsToUpdate", &Preview::gameTextsToUpdate)
            .Field("storyTellerGameText", &Preview::storyTellerGameText)
            .Field("titleObjects", &Preview::titleObjects)
            .Field("storyObjects", &Preview::storyObjects)
            .Field("pauseObject", &Preview::pauseObject)
            .Field("currentLevel", &Preview::currentLevel)
            .Field("levelText", &Preview::levelText)
            .Field("storyTellerTex", &Preview::storyTellerTex)
            .Field("startTitle", &Preview::startTitle)
            .Field("endTitle", &Preview::endTitle)
            .Field("storyTellerTexts", &Preview::storyTellerTexts)
            .Field("currentStoryTellerText", &Preview::currentStoryTellerText)
            .Method("EnableTitle", &Preview::EnableTitle)
            .Method("EnableStory", &Preview::EnableStory)
            .Method("EnablePause", &Preview::EnablePause)
            .Method("CycleNextLevel", &Preview::CycleNextLevel)
            .Method("CycleNextStoryTeller", &Preview::CycleNextStoryTeller)
            .Method("UpdateAllText", &Preview::UpdateAllText)
            .Method("ShowStartTitle", &Preview::ShowStartTitle)
            .Method("ShowEndTitle", &Preview::ShowEndTitle);
    });
    // Only the needles and the toggle are bound. The times, frame count and visibility flag stay
    // private to the component, and Start hides the meter whatever the renderers' state was.
    RegisterComponent<FPSIndicator>("FPSIndicator", [](auto& t) {
        t.Field("avgDial", &FPSIndicator::avgDial)
            .Field("minDial", &FPSIndicator::minDial)
            .Method("ToggleVisibility", &FPSIndicator::ToggleVisibility);
    });
    RegisterComponent<VertexColorPoke>("VertexColorPoke", [](auto& t) {
        t.Field("inputMesh", &VertexColorPoke::inputMesh)
            .Field("color", &VertexColorPoke::color)
            .Field("generateButton", &VertexColorPoke::generateButton)
            .Method("Generate", &VertexColorPoke::Generate);
    });
    RegisterComponent<TrailerController>("TrailerController", [](auto& t) {
        t.Field("oldFixedDeltaTime", &TrailerController::oldFixedDeltaTime)
            .Field("oldMaximumDeltaTime", &TrailerController::oldMaximumDeltaTime)
            .Method("StartRecording", &TrailerController::StartRecording)
            .Method("StopRecording", &TrailerController::StopRecording);
    });
    // SampleAnimation reads both animationComponent and time when it is called, so they have to be
    // set before it is invoked by name.
    RegisterComponent<AnimationSampleUtility>("AnimationSampleUtility", [](auto& t) {
        t.Field("animationComponent", &AnimationSampleUtility::animationComponent)
            .Field("time", &AnimationSampleUtility::time)
            .Field("SampleAnimationBool", &AnimationSampleUtility::SampleAnimationBool)
            .Method("SampleAnimation", &AnimationSampleUtility::SampleAnimation);
    });
    // Both marker classes are empty, so they are registered by name alone, with no binding
    // function.
    RegisterComponent<ForceLightmapOffset>("ForceLightmapOffset");
    RegisterComponent<RevertPrefabMRoot>("RevertPrefabMRoot");
    // The registered name joins namespace and class with a dot, not the C++ "::".
    RegisterComponent<QNCommon::GeometryInvestigatorGismos>("QNCommon.GeometryInvestigatorGismos");
    RegisterComponent<TavikCommon::ErrorNotification>("TavikCommon.ErrorNotification", [](auto& t) {
        // EnableVisual is bound with a parameter name, "logString", beside the method;
        // DisableVisual is bound without one.
        t.Field("errorGameObject", &TavikCommon::ErrorNotification::errorGameObject)
            .Method("EnableVisual", &TavikCommon::ErrorNotification::EnableVisual, {"logString"})
            .Method("DisableVisual", &TavikCommon::ErrorNotification::DisableVisual);
    });
}
