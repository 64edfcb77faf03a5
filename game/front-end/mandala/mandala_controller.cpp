#include "game/front-end/mandala/mandala_controller.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/front-end/mandala/mandala_layout.h"
#include "game/front-end/mandala/mandala_serializer.h"
#include "game/logic/bookmark.h"

MandalaController::SavedMandalas& MandalaController::GetSavedMandalas() {
    static SavedMandalas saved = [] {
        engine::Engine::AddResetHook([] { GetSavedMandalas().Clear(); });
        return SavedMandalas();
    }();
    return saved;
}

void MandalaController::SaveMandalasToDisk() {
    MandalaSerializer::SaveAllMandalas(GetSavedMandalas());
}

void MandalaController::LoadMandalasFromDisk() {
    MandalaSerializer::LoadAllMandalas(GetSavedMandalas());
}

void MandalaController::RegisterType(engine::TypeBuilder<MandalaController>& builder) {
    builder.Field("mandalaName", &MandalaController::mandalaName)
        .Field("mandalaParent", &MandalaController::mandalaParent)
        .Field("mandalaParentBackProjection", &MandalaController::mandalaParentBackProjection)
        .Field("layout", &MandalaController::layout)
        .Field("hideWhenBackface", &MandalaController::hideWhenBackface)
        .Field("mandalaDepthMask", &MandalaController::mandalaDepthMask)
        .Field("visibleLength", &MandalaController::visibleLength)
        .Field("completionLength", &MandalaController::completionLength)
        .Field("minFollowDistance", &MandalaController::minFollowDistance)
        .Field("maxFollowDistance", &MandalaController::maxFollowDistance)
        .Field("usage", &MandalaController::usage)
        .Field("initialFollowDistance", &MandalaController::initialFollowDistance)
        .Field("touchDownPushDistance", &MandalaController::touchDownPushDistance)
        .Field("touchProxyRadius", &MandalaController::touchProxyRadius)
        .Field("lineRewindSpeed", &MandalaController::lineRewindSpeed)
        .Field("lineRewindSpeedExponent", &MandalaController::lineRewindSpeedExponent)
        .Field("progressAnimation", &MandalaController::progressAnimation)
        .Field("progressAnimationClip", &MandalaController::progressAnimationClip)
        .Field("continueDrawingAfterCompletion", &MandalaController::continueDrawingAfterCompletion)
        .Field("onCompletedBookmark", &MandalaController::onCompletedBookmark)
        .Field("endSceneBookmark", &MandalaController::endSceneBookmark)
        .Field("initialLineColor", &MandalaController::initialLineColor)
        .Field("starDoneLineColor", &MandalaController::starDoneLineColor)
        .Field("completeLineColor", &MandalaController::completeLineColor)
        .Field("playOnStart", &MandalaController::playOnStart)
        .Field("displaySpeed", &MandalaController::displaySpeed)
        .Field("displayStartLength", &MandalaController::displayStartLength)
        .Field("loopMode", &MandalaController::loopMode)
        .Field("pingPongEndLength", &MandalaController::pingPongEndLength)
        .Field("generateHistory", &MandalaController::generateHistory)
        .Field("lineHistory", &MandalaController::lineHistory)
        .Field("saveMandalaHistory", &MandalaController::saveMandalaHistory)
        .Field("minSegmentLength", &MandalaController::minSegmentLength)
        .StaticMethod("SaveMandalasToDisk", &MandalaController::SaveMandalasToDisk)
        .StaticMethod("LoadMandalasFromDisk", &MandalaController::LoadMandalasFromDisk);
}
