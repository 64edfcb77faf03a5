/*
 * Each node does its work inside OnExecute and calls Finish in that same call, so none of them
 * overrides Tick. SocialSignIn only raises a static flag on LoadingScene; the sign-in itself does
 * not happen here.
 */
#include "game/logic/nodes/platform_nodes.h"

#include "engine/reflect/type_builder.h"
#include "game/devtools/aids/trailer_controller.h"
#include "game/flow/boot/loading_scene.h"
#include "qn-common/Achievements/achievements_service.h"

namespace GameLogic {

void SocialSignIn::OnExecute() {
    LoadingScene::attemptSignIn = true;
    Finish();
}

void PostAchievementNode::OnExecute() {
    // Finish stands outside this check, so a missing service skips the unlock without holding up
    // the node. The empty callback drops the result: a failed unlock does not change the node's
    // status.
    if (QNCommon::AchievementsService::IsValid())
        QNCommon::AchievementsService::Instance()->Unlock(achievementId, [](bool) {});
    Finish();
}

void TrailerCapture::OnExecute() {
    TrailerController* trailer = TrailerController::Instance;
    if (trailer == nullptr) {
        // The usual case: nothing in the game sets the trailer controller.
        status = Status::Error;
        return;
    }
    if (mode == Mode::Start)
        trailer->StartRecording();
    else
        trailer->StopRecording();
    Finish();
}

void PostAchievementNode::RegisterType(engine::TypeBuilder<PostAchievementNode>& builder) {
    builder.Field("achievementId", &PostAchievementNode::achievementId);
}

void TrailerCapture::RegisterType(engine::TypeBuilder<TrailerCapture>& builder) {
    builder.Field("mode", &TrailerCapture::mode);
}

}  // namespace GameLogic
