#include "game/foundation/services/game_execution_order.h"

#include "engine/camera/camera.h"
#include "engine/core/execution_order.h"
#include "game/characters/character_locomotion_audio.h"
#include "game/characters/character_shadow.h"
#include "game/characters/doortem.h"
#include "game/characters/head_interpolation.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/characters/totem_character.h"
#include "game/characters/totem_nav_updater.h"
#include "game/flow/boot/scene_start.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/services/final_update_service.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"
#include "game/logic/checkpoint_sequencer.h"
#include "game/logic/save_service.h"
#include "game/logic/sequencer.h"
#include "game/logic/socket.h"
#include "game/logic/trigger_node.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/world_cube.h"
#include "game/world/nav/world_face.h"

namespace {

/// After NavService (default order 0): the final pass relinks the graph from the camera-space
/// positions that NavService's late step refreshed in the same frame.
constexpr int kFinalUpdateServiceOrder = 100;

/// Before every game component: a camera becomes the main camera only once enabled, and set-up steps
/// of a loading scene (CameraService sizing the main camera) look for it whatever the file order.
constexpr int kCameraOrder = -1000;

/// Before every other game component's per-frame step: the frame's touches are routed first, so drag
/// drivers, the mandala screen and tap-to-walk act on this frame's input.
constexpr int kInputServiceOrder = -900;

/// After the movers and drivers (0): a face host re-poses its walkable faces in its per-frame step, so
/// a move made by a mover's step this frame is followed this frame. Still before FinalUpdateService.
constexpr int kFaceHostOrder = 50;

/// Every socket lists its far-end nodes before any graph initialises its nodes: a bookmark's start
/// walks below its direct children through those lists. Each type has its own entry, as the table is
/// keyed by the exact type.
constexpr int kSocketOrder = -800;
constexpr int kSequencerOrder = -700;

/// Before the game components' default (0): whatever reads a walking character's step in its late step
/// (the blob shadow, the footstep audio, the head smoothing) runs after the locomotion has placed and
/// turned the character for this frame. Its per-frame step then advances the step before the behaviours
/// run, which queue paths that start within the call.
constexpr int kWalkingLocomotionOrder = -100;

/// After the face hosts (50), so the floor a totem stands on has been re-posed this frame: the totem's
/// late step moves it and places it.
constexpr int kTotemOrder = 60;
/// After the totem's late step, which moves the totem, and before the final pass (FinalUpdateService,
/// 100): the totem's faces and base edges are refreshed where the totem was placed this frame, so the
/// final pass links the totem there and not where it stood a frame ago.
constexpr int kTotemNavUpdaterOrder = 70;

/// After every locomotion's late step (the walking locomotion's, -100, and the totems', 60 and 70): the
/// blob shadow, the head smoothing and the footstep audio read the step and the pose the locomotion
/// gave the character this frame. The head also needs the animators' pose, which the engine applies
/// before every late step, so it smooths this frame's animated bone.
constexpr int kCharacterPresentationOrder = 80;

/// The checkpoint graph is a sequencer like any other (its start step initialises its nodes after the
/// sockets'). A trigger node's start step moves an older scene's trigger reference over, which the
/// save service's start step reads when it builds the recorder's critical sets: both come before it.
constexpr int kCheckpointSequencerOrder = kSequencerOrder;
constexpr int kTriggerNodeOrder = kSequencerOrder;
/// After every graph and trigger node (above): the save service's start step builds the recorder's
/// critical sets and checkpoints from the graphs' node lists and the trigger nodes' trigger references.
constexpr int kSaveServiceOrder = -600;
/// Scene start's first per-frame step reads the resume file and replays it: before every GameStartNode
/// (0), which would otherwise play its chain for real first, and before the game flow service (0), whose
/// title card reads the post-title flag that the load sets. After the save service's own steps.
constexpr int kSceneStartOrder = -550;

/// After the face hosts (50) and before the totem (60): a drag that begins while the door totem is a
/// door turns it back into a totem in the same frame, before the totem's late step moves it, so the
/// door never keeps a face the totem is leaving.
constexpr int kDoortemOrder = 55;

/// After the movers (0), whose start step resets their motion: the level select's start step turns the
/// wheel's scroll mover to the focused level, which a later mover start would undo. Before the face
/// hosts (50).
constexpr int kLevelSelectMandalaOrder = 10;

}  // namespace

void ApplyGameExecutionOrder() {
    engine::ExecutionOrder::Set<engine::Camera>(kCameraOrder);
    engine::ExecutionOrder::Set<FinalUpdateService>(kFinalUpdateServiceOrder);
    engine::ExecutionOrder::Set<InputService>(kInputServiceOrder);
    engine::ExecutionOrder::Set<GeoChunk>(kFaceHostOrder);
    engine::ExecutionOrder::Set<NavFaceHolder>(kFaceHostOrder);
    engine::ExecutionOrder::Set<WorldFace>(kFaceHostOrder);
    engine::ExecutionOrder::Set<WorldCube>(kFaceHostOrder);
    engine::ExecutionOrder::Set<GameLogic::Socket>(kSocketOrder);
    engine::ExecutionOrder::Set<GameLogic::Sequencer>(kSequencerOrder);
    engine::ExecutionOrder::Set<SubtractedCharacterLocomotion>(kWalkingLocomotionOrder);
    engine::ExecutionOrder::Set<TotemCharacter>(kTotemOrder);
    engine::ExecutionOrder::Set<TotemNavUpdater>(kTotemNavUpdaterOrder);
    engine::ExecutionOrder::Set<CharacterShadow>(kCharacterPresentationOrder);
    engine::ExecutionOrder::Set<HeadInterpolation>(kCharacterPresentationOrder);
    engine::ExecutionOrder::Set<CharacterLocomotionAudio>(kCharacterPresentationOrder);
    engine::ExecutionOrder::Set<GameLogic::CheckpointSequencer>(kCheckpointSequencerOrder);
    engine::ExecutionOrder::Set<GameLogic::TriggerNode>(kTriggerNodeOrder);
    engine::ExecutionOrder::Set<GameLogic::SaveService>(kSaveServiceOrder);
    engine::ExecutionOrder::Set<SceneStart>(kSceneStartOrder);
    engine::ExecutionOrder::Set<Doortem>(kDoortemOrder);
    engine::ExecutionOrder::Set<LevelSelectMandalaController>(kLevelSelectMandalaOrder);
}
