/*
 * Each node looks up the scene object it acts on, reports through one shared helper if the lookup
 * fails, and otherwise applies its change and finishes in the same call. The colour nodes first
 * turn their preset into a colour.
 */
#include "game/logic/nodes/interface_nodes.h"

#include "engine/reflect/type_builder.h"
#include "engine/render/particle_system.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

// Takes the node by reference so that the log line carries that node's own info() and the Error
// status lands on it. It does not call Finish(); callers return straight after it.
void FailMissing(TaskNode& node, const char* what) {
    D::Error("Sequencer", node.info(), ": the scene has no", what, &node);
    node.status = TaskNode::Status::Error;
}

}  // namespace

void HidePauseMenuNode::OnExecute() {
    PauseMenuController* menu = PauseMenuController::Instance();
    if (menu == nullptr) return FailMissing(*this, "PauseMenuController");
    menu->HideEntirePauseMenu();
    Finish();
}

void ChangeUIButtonsColor::OnExecute() {
    PauseMenuController* menu = PauseMenuController::Instance();
    if (menu == nullptr) return FailMissing(*this, "PauseMenuController");
    engine::Color colour;
    // Tells a chosen colour from an unset one. A stored preset of 7 reaches the default case, so
    // the three setters are skipped and the node still finishes.
    bool known = true;
    switch (preset) {
        case Preset::White:
            colour = kWhite;
            break;
        case Preset::Dark:
            colour = kDark;
            break;
        case Preset::Custom:
            colour = customColor;
            break;
        default:
            known = false;
            break;
    }
    if (known) {
        menu->SetButtonColors(colour);
        menu->SetMenuTextColor(colour);
        menu->SetCameraGuidesColor(colour);
    }
    Finish();
}

void ChangeNavPingColor::OnExecute() {
    const engine::Ref<NavService> nav = NavService::Instance();
    // Each link of the chain may be null: service, indicator, particles. A gap at any point falls
    // through to the single check below, so the message is the same for all three.
    NavIndicator* indicator = nav ? nav->navIndicator.Get() : nullptr;
    engine::ParticleSystem* particles = indicator != nullptr ? indicator->panSpaceParticles.Get() : nullptr;
    if (particles == nullptr) return FailMissing(*this, "navigation indicator with screen-space particles");
    // Any value other than Custom gives white, so an out-of-range preset still recolours here,
    // unlike in ChangeUIButtonsColor.
    particles->main.startColor =
        preset == Preset::Custom ? customColor : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    Finish();
}

void ChangeUIButtonsColor::RegisterType(engine::TypeBuilder<ChangeUIButtonsColor>& builder) {
    builder.Field("preset", &ChangeUIButtonsColor::preset)
        .Field("customColor", &ChangeUIButtonsColor::customColor);
}

void ChangeNavPingColor::RegisterType(engine::TypeBuilder<ChangeNavPingColor>& builder) {
    builder.Field("preset", &ChangeNavPingColor::preset)
        .Field("customColor", &ChangeNavPingColor::customColor);
}

}  // namespace GameLogic
