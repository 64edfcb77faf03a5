/*
 * Moves a totem from one flat navigation face to the next while a finger drags it. The touch
 * handlers only store the drag state and target; LateUpdate does the work, advancing the face
 * interpolator, publishing the step, placing the transform and then choosing the next face. That
 * choice pairs each base edge with a neighbouring edge found through screen zones and takes the
 * face nearest the target on screen. The order matters: faces and zones must follow the transform,
 * and the public step must be current, before a new choice is made. Faces are disabled while
 * covered, which keeps other totems off them.
 */
#include "game/characters/totem_character.h"

#include <algorithm>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/particle_system.h"
#include "game/characters/doortem.h"
#include "game/characters/totem_nav_updater.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/util/camera_util.h"
#include "game/foundation/util/math_util.h"
#include "game/world/nav/nav_blocker.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_service.h"
#include "game/world/nav/screen_zone.h"
#include "tavik-common/core/Console/d.h"

namespace {

// Category under which this file reports its errors.
constexpr const char* kCategory = "Totem";
/// Squared camera-space distance (x and y) within which a standing face's edge meets a base edge.
constexpr float kStandingEdgeSqrDistance = 0.01f;
constexpr float kStepCubeSize = 0.2f;
constexpr float kAdjacentCubeSize = 0.4f;
constexpr float kRetractCubeSize = 1.1f;

/// The game camera's own forward (the rig's transform need not carry the view).
engine::Vector3 CameraForward() {
    // Without a camera the world's forward axis stands in, so the facing test still gives an
    // answer.
    const engine::Camera* camera = CameraUtil::GetCamera();
    return camera != nullptr ? camera->transform()->forward() : engine::Vector3::forward;
}

/// The navigation service's main camera, else the game camera.
engine::Camera* NavCamera(const NavService* service) {
    if (service != nullptr)
        if (engine::Camera* camera = service->mainCamera.Get()) return camera;
    return CameraUtil::GetCamera();
}

// Depth is left out and no root is taken, since callers only compare results: (3, 4, 9) against
// the origin gives 25.
float ScreenSqrDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Null for a face without edges as well as for no face, so a step may be published with a face but
// no edge.
NavEdge* FirstEdge(NavFace* face) {
    return face != nullptr && face->EdgeCount() > 0 ? face->Edge(0) : nullptr;
}

}  // namespace

TotemCharacter::TotemCharacter() {
    // A zone and each of its neighbours full: the scan never grows its list in a frame.
    candidateEdgeHolder.reserve(static_cast<std::size_t>(ScreenZone::MAX_NUM_EDGES) *
                                (1 + ScreenZone::MAX_NUM_NEIGHBOURS));
}

// Null covers three cases alike: an index out of range, an unset holder and a holder without an
// edge. Callers test only the result.
NavEdge* TotemCharacter::BaseEdge(std::size_t i) const {
    if (i >= kBaseEdgeCount) return nullptr;
    const NavEdgeHolder* holder = navEdges[i].Get();
    return holder != nullptr ? holder->navEdge() : nullptr;
}

// ---- Frame steps ----------------------------------------------------------------------------------

void TotemCharacter::Awake() {
    BaseCharacterLocomotion::Awake();
    _doortem = engine::Ref<Doortem>(gameObject()->GetComponent<Doortem>());
    // Totems come back after the movers they stand on and before the characters that stand on them.
    loadOrder = LoadOrder::Totem;
    glow.Initialise(this);
}

void TotemCharacter::Update() {
    glow.Tick();
}

void TotemCharacter::LateUpdate() {
    // Set-up waits for the first late step and must precede the rest, because it may teleport the
    // totem and so decide the face that the lines below publish.
    if (_needsSetup) {
        SetUp();
        _needsSetup = false;
    }
    TotemFaceInterpolator& interp = _totemFaceInterpolator;
    if (interp.wasMovingLastFrame() && interp.hasFinished()) UpdateAdjacentEdges();

    // Taken before the interpolator advances. The stop sound needs it finished both here and at
    // the end of the frame, so a chain of steps that restarts within one frame does not sound a
    // stop between faces.
    _finishedMovingLastFrame = interp.hasFinished();
    if (!interp.hasFinished()) {
        // Time left over once the move ends goes to the next step: with 0.04 s to go and a frame
        // of 0.1 s, 0.06 s is carried on.
        const float overflow = interp.Advance(engine::Time::deltaTime());
        if (interp.hasFinished()) OnTotemReachedBoundary(overflow);
    }
    // Also runs in the frame where a move ended and no new one began. The returned overflow is
    // dropped because there is no step to spend it on.
    if (interp.hasFinished()) interp.Advance(engine::Time::deltaTime());

    SetPublicStep();
    ApplyTransform();
    // Comes after the step is published, since the choice starts from that step's start face. A
    // move begun here sets off the start sound in this same frame, but the transform first follows
    // it in the next.
    if (_dragActive && TopFacesCamera() && interp.hasFinished()) CalculateNextStep();

    if (!_totemIsLocomoting && !interp.hasFinished()) {
        AudioEventManager::PostEvent(totemStartMovingAudioEvent, gameObject());
        _totemIsLocomoting = true;
    } else if (_totemIsLocomoting && _finishedMovingLastFrame && interp.hasFinished()) {
        AudioEventManager::PostEvent(totemStopMovingAudioEvent, gameObject());
        _totemIsLocomoting = false;
    }
}

void TotemCharacter::SetUp() {
    RecordFaces();
    // A save restored before this step has placed the totem already.
    if (NavFace* face = NearestFaceNotOwn(transform()->position()); face != nullptr && _needsTeleport)
        Teleport(face, static_cast<engine::Transform*>(nullptr));

    std::vector<BaseCharacterLocomotion*> characters;
    engine::FindObjectsOfType(characters);
    _allCharacters.clear();
    // The totem leaves itself out, so the loops over riders never ask whether it stands on itself.
    for (BaseCharacterLocomotion* character : characters)
        if (character != this) _allCharacters.emplace_back(character);

    std::vector<TotemCharacter*> totems;
    engine::FindObjectsOfType(totems);
    _allTotemCharacters.assign(totems.begin(), totems.end());
    // The id is the position in the search result, or -1 if the totem was not found there.
    const auto self = std::find(totems.begin(), totems.end(), this);
    _totemId = self != totems.end() ? static_cast<int>(self - totems.begin()) : -1;
    _totemCount = static_cast<int>(totems.size());

    _finishedMovingLastFrame = _totemFaceInterpolator.hasFinished();
}

NavFace* TotemCharacter::NearestFaceNotOwn(engine::Vector3 point) const {
    // As the service's nearest face, but never one of the totem's own, which stand closer to it than
    // the face it stands on.
    const NavService* service = NavService::Instance().Get();
    if (service == nullptr) return nullptr;
    NavFace* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (NavFace* face : service->navFaces()) {
        if (OwnsFace(face)) continue;
        const float distance = (face->worldPosition - point).sqrMagnitude();
        // The strict comparison keeps the first of equally near faces. The result stays null if
        // there are no faces but the totem's own.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = face;
        }
    }
    return nearest;
}

// Runs once on demand. The flag is set first and never cleared here, so holders added below the
// totem later are not picked up.
void TotemCharacter::RecordFaces() {
    if (_facesRecorded) return;
    _facesRecorded = true;
    std::vector<NavFaceHolder*> holders;
    gameObject()->GetComponentsInChildren(holders, true);
    _navFaces.clear();
    for (NavFaceHolder* holder : holders) {
        // Checked before adding, so the list never exceeds the limit: the first holder past it is
        // reported and ends the loop.
        if (_navFaces.size() == _navFacesPerTotem) {
            D::Error(kCategory, gameObject()->name, "has", holders.size(), "face holders; only the first",
                     _navFacesPerTotem, "are recorded as the totem's faces", this);
            break;
        }
        _navFaces.push_back(holder->navFace());
    }
}

// Start and end are the same face, so readers of the step see a totem standing on the
// interpolator's current face, even during a move.
void TotemCharacter::SetPublicStep() {
    NavFace* face = _totemFaceInterpolator.currentFace();
    if (face == nullptr) return;
    NavEdge* edge = FirstEdge(face);
    currentStep()->SetStep(face, edge, face, edge, 0.0f, 0.5f);
}

void TotemCharacter::ApplyTransform() {
    if (_totemFaceInterpolator.currentFace() == nullptr) return;
    const engine::Quaternion orientation = _totemFaceInterpolator.GetTotemsOrientation();
    // The interpolator keeps its depth offset apart from the position; the two are added only when
    // the transform is written.
    transform()->SetPositionAndRotation(_totemFaceInterpolator.position + _totemFaceInterpolator.depthOffset,
                                        orientation);
}

bool TotemCharacter::TopFacesCamera() const {
    const NavFaceHolder* top = topNavFace.Get();
    const NavFace* face = top != nullptr ? top->navFace() : nullptr;
    if (face == nullptr) return false;
    // The top faces the camera when its normal points against the view. Looking straight down, (0,
    // -1, 0) with an up of (0, 1, 0) gives -1 and passes; a totem lying with its up at (1, 0, 0)
    // gives 0 and does not.
    return engine::Vector3::Dot(face->worldUp, CameraForward()) < 0.0f;
}

// Spends leftover time on further steps, so a slow frame does not hold the totem back at each
// face. With 0.1 s a step and a frame of 0.25 s at the start of a move, 0.15 s is left: the second
// step uses 0.1 s and the third begins with 0.05 s. Each chosen face is strictly nearer the
// target, so the loop cannot swing between two faces.
void TotemCharacter::OnTotemReachedBoundary(float overflow) {
    TotemNavUpdater* updater = totemNavUpdator.Get();
    while (true) {
        if (!TopFacesCamera() || !_dragActive) return;
        // The transform has to be at the reached face first, because the probe faces updated next
        // follow it.
        ApplyTransform();
        if (updater != nullptr) {
            // Old zones are noted before the faces move and new ones set afterwards; reversed, a
            // crossing would not be seen and the next scan would search around the previous face.
            updater->SetOldZonesForEdges(navEdges);
            updater->UpdateTotemNavProbeFaces();
        }
        // CalculateNextStep reads its standing face from the public step, so it must already name
        // the face just reached.
        SetPublicStep();
        if (updater != nullptr) updater->SetNewZonesForEdges(navEdges);
        if (!CalculateNextStep()) return;
        overflow = _totemFaceInterpolator.Advance(overflow);
        if (!_totemFaceInterpolator.hasFinished()) return;
    }
}

// ---- Locomotion -------------------------------------------------------------------------------------

bool TotemCharacter::IsCharacterOnTop(const BaseCharacterLocomotion* character) const {
    if (character == nullptr || character == this) return false;
    if (OwnsFace(character->currentFace())) return true;
    if (!character->isMoving()) return false;
    const LocoStep* step = character->currentStep();
    // A character in motion counts at both ends of its step, so the totem is occupied while
    // someone is stepping on and until they have fully stepped off.
    return OwnsFace(step->start.face) || OwnsFace(step->end.face);
}

bool TotemCharacter::shouldRetractHandles() const {
    for (const engine::Ref<BaseCharacterLocomotion>& ref : _allCharacters) {
        const BaseCharacterLocomotion* character = ref.Get();
        if (character != nullptr && IsCharacterOnTop(character) && character->shouldRetractHandles())
            return true;
    }
    return false;
}

// Depends on the character list filled by SetUp, so a totem that has not been set up yet reports
// no rider.
bool TotemCharacter::CarriesCharacter() const {
    for (const engine::Ref<BaseCharacterLocomotion>& ref : _allCharacters)
        if (IsCharacterOnTop(ref.Get())) return true;
    return false;
}

bool TotemCharacter::OwnsFace(const NavFace* face) const {
    // Refusing null here also keeps a holder without a face, recorded as a null entry, from
    // matching.
    if (face == nullptr) return false;
    // Another totem may ask before this one's set-up has run.
    const_cast<TotemCharacter*>(this)->RecordFaces();
    return std::find(_navFaces.begin(), _navFaces.end(), face) != _navFaces.end();
}

// The totem's own faces are tried first. Other totems are known only after SetUp, so until then
// only its own are recognised.
TotemCharacter* TotemCharacter::DoesFaceBelongToAnyTotem(const NavFace* face) const {
    if (face == nullptr) return nullptr;
    if (OwnsFace(face)) return const_cast<TotemCharacter*>(this);
    for (const engine::Ref<TotemCharacter>& ref : _allTotemCharacters) {
        TotemCharacter* totem = ref.Get();
        if (totem != nullptr && totem != this && totem->OwnsFace(face)) return totem;
    }
    return nullptr;
}

void TotemCharacter::Teleport(NavFace* destination, engine::Quaternion totemRotation) {
    // Cleared even when there is no destination, so a call made before SetUp cancels the initial
    // placement either way.
    _needsTeleport = false;
    if (destination == nullptr) return;
    TotemFaceInterpolator& interp = _totemFaceInterpolator;
    // The face the totem covered is free again and the new one is covered, as after a move.
    if (NavFace* covered = interp.currentFace(); covered != nullptr && covered != destination)
        covered->enable = true;
    NavEdge* edge = FirstEdge(destination);
    // A move of zero duration from the face to itself puts the interpolator at the destination;
    // the Advance below completes it at once.
    interp.TravelFromTo(destination, edge, destination, edge, 0.0f, totemRotation);
    interp.needsTransitionToDestination = false;
    // A disabled face is refused by IsDestinationFaceValid, which reserves the destination for
    // this totem.
    destination->enable = false;
    interp.Advance(1.0f);
    SetPublicStep();
    // Replaces the record just published, with 1 where SetPublicStep writes 0; the next late step
    // writes 0 again.
    currentStep()->SetStep(destination, edge, destination, edge, 1.0f, 0.5f);
    transform()->SetPositionAndRotation(interp.position + interp.depthOffset, interp.GetTotemsOrientation());
    // The totem's faces and base edges follow it at once, so its next scan looks around the new face.
    if (TotemNavUpdater* updater = totemNavUpdator.Get()) {
        updater->SetOldZonesForEdges(navEdges);
        updater->UpdateTotemFaceTransforms();
        updater->SetNewZonesForEdges(navEdges);
    }
    if (Doortem* doortem = _doortem.Get()) doortem->UpdateDoorFace();
}

// Unlike the overload taking a rotation, a null destination returns here before the pending
// initial placement is cancelled.
void TotemCharacter::Teleport(NavFace* destination, engine::Transform* facingDir) {
    if (destination == nullptr) return;
    if (facingDir != nullptr) {
        Teleport(destination, facingDir->rotation());
        return;
    }
    // Without a facing the totem is tipped from its present up onto the face's normal and
    // otherwise keeps its heading. If both are (0, 1, 0) the turn is the identity and the rotation
    // stays as it was.
    const engine::Quaternion upright =
        engine::Quaternion::FromToRotation(transform()->up(), destination->worldUp);
    Teleport(destination, upright * transform()->rotation());
}

// ---- Choosing the next face -------------------------------------------------------------------------

void TotemCharacter::UpdateAdjacentEdges() {
    // Slot i belongs to base edge i, and CalculateNextStep relies on that pairing. Slots without a
    // match are set to null, so nothing stale survives.
    for (std::size_t i = 0; i < kBaseEdgeCount; ++i) _adjacentNavEdges[i] = FindAdjacentEdge(BaseEdge(i));
}

// Collects the edges in the base edge's zone and its neighbours, then keeps the one nearest the
// camera that passes each test. A base edge without a zone gives no candidates and so null.
NavEdge* TotemCharacter::FindAdjacentEdge(NavEdge* baseEdge) {
    if (baseEdge == nullptr || baseEdge->navFace == nullptr) return nullptr;
    candidateEdgeHolder.clear();
    if (const ScreenZone* zone = baseEdge->screenZone) {
        for (int i = 0; i < zone->numContainedEdges(); ++i)
            candidateEdgeHolder.push_back(zone->ContainedEdge(i));
        for (int n = 0; n < zone->numNeighbouringZones(); ++n) {
            const ScreenZone* neighbour = zone->NeighbouringZone(n);
            if (neighbour == nullptr) continue;
            for (int i = 0; i < neighbour->numContainedEdges(); ++i)
                candidateEdgeHolder.push_back(neighbour->ContainedEdge(i));
        }
    }

    NavEdge* best = nullptr;
    float bestDepth = std::numeric_limits<float>::infinity();
    const NavFace& baseFace = *baseEdge->navFace;
    for (NavEdge* candidate : candidateEdgeHolder) {
        if (candidate == nullptr || candidate->navFace == nullptr) continue;
        const float depth = candidate->cameraSpacePosition.z;
        // The depth test comes first because it is the cheapest. Written as a negation it also
        // turns away a depth that is not a number, and of equal depths the first stays.
        if (!(depth < bestDepth)) continue;
        const NavFace& face = *candidate->navFace;
        if (candidate->isClosedEdge && NavService::IsFaceOccluded(baseFace, face)) continue;
        // Faces of a totem that carries a character are out of bounds, this totem's own included;
        // an empty totem's faces go on to the later tests.
        if (const TotemCharacter* owner = DoesFaceBelongToAnyTotem(&face);
            owner != nullptr && owner->CarriesCharacter())
            continue;
        if (face.navFaceType != NavFace::NavFaceType::Flat) continue;
        // The record is filled from the nearer edge's side, as the linker does.
        if (baseEdge->cameraSpacePosition.z <= candidate->cameraSpacePosition.z)
            NavService::GetConnectionResults(_tempConnectonResult, *baseEdge, *candidate);
        else
            NavService::GetConnectionResults(_tempConnectonResult, *candidate, *baseEdge);
        if (!_tempConnectonResult.closeInCameraSpace || !_tempConnectonResult.IsConnectionPerpendicular())
            continue;
        bool occluded = false;
        for (const NavEdge* other : candidateEdgeHolder) {
            if (other == candidate || other == baseEdge || other == nullptr || other->navFace == nullptr)
                continue;
            // Totem faces are not counted as hiding the candidate, so neither this totem nor
            // another blocks the way merely by standing in front.
            if (DoesFaceBelongToAnyTotem(other->navFace) != nullptr) continue;
            if (NavService::IsFaceOccluded(face, *other->navFace)) {
                occluded = true;
                break;
            }
        }
        if (occluded) continue;
        // Recorded only after the last test, so a nearer edge that fails does not shut out those
        // behind it. With depths 5 (hidden), 8 and 7 in that order, 8 is taken first and then
        // replaced by 7.
        best = candidate;
        bestDepth = depth;
    }
    return best;
}

bool TotemCharacter::IsBlockedForTotems(const NavEdge* a, const NavEdge* b) const {
    const NavService* service = NavService::Instance().Get();
    if (service == nullptr) return false;
    for (const engine::Ref<NavBlocker>& ref : service->navBlocker()) {
        const NavBlocker* blocker = ref.Get();
        // The type is a set of bits; blockers without the totem bit do not affect this check.
        if (blocker != nullptr && (blocker->type & kTotemBlockerType) != 0 &&
            blocker->IsBlockingConnection(a, b))
            return true;
    }
    return false;
}

bool TotemCharacter::IsDestinationFaceValid(const NavFace* face) const {
    const NavService* service = NavService::Instance().Get();
    if (face == nullptr || service == nullptr) return false;
    // A disabled face is covered by a totem (or out of play): two totems never share a face.
    if (!face->enable) return false;
    if (service->CharacterOnOrMovingOntoNavFace(face)) return false;
    // On a totem with a Doortem, a character on or heading for its door face holds the totem in
    // place, whichever destination is asked about.
    if (const Doortem* doortem = _doortem.Get())
        if (const NavFace* doorFace = doortem->doorFace();
            doorFace != nullptr && service->CharacterOnOrMovingOntoNavFace(doorFace))
            return false;
    if (service->IsNavFaceOnDoor(face)) return false;
    return face->navFaceType == NavFace::NavFaceType::Flat;
}

bool TotemCharacter::CalculateNextStep() {
    NavFace* standing = currentStep()->start.face;
    if (!_dragActive || standing == nullptr) return false;
    UpdateAdjacentEdges();
    const NavService* service = NavService::Instance().Get();
    const engine::Camera* camera = NavCamera(service);
    if (camera == nullptr) return false;

    // The offset from the touch start is added back, so the totem does not jump to the finger.
    // With the base at (400, 300) and the touch at (410, 330) the offset is (-10, -30), and a
    // finger at (500, 330) aims for (490, 300).
    const engine::Vector3 target(_targetScreenPos.x + _touchToTotemBaseOffset.x,
                                 _targetScreenPos.y + _touchToTotemBaseOffset.y, 0.0f);
    // The search starts from the standing face's own distance, so staying wins unless a neighbour
    // is strictly nearer. At 100, neighbours at 64 and 144 lead to the one at 64.
    float bestDistance = ScreenSqrDistance(target, camera->WorldToScreenPoint(standing->worldPosition));
    NavEdge* bestAdjacent = nullptr;
    NavEdge* bestBase = nullptr;
    for (std::size_t i = 0; i < kBaseEdgeCount; ++i) {
        NavEdge* adjacent = _adjacentNavEdges[i];
        NavEdge* base = BaseEdge(i);
        if (adjacent == nullptr || base == nullptr) continue;
        if (IsBlockedForTotems(adjacent, base)) continue;
        if (!IsDestinationFaceValid(adjacent->navFace)) continue;
        const float distance =
            ScreenSqrDistance(camera->WorldToScreenPoint(adjacent->navFace->worldPosition), target);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestAdjacent = adjacent;
            bestBase = base;
        }
    }
    if (bestAdjacent == nullptr || bestAdjacent == bestBase) return false;

    for (int i = 0; i < standing->EdgeCount(); ++i) {
        NavEdge* edge = standing->Edge(i);
        // The move must leave by the edge of the standing face that meets the chosen base edge on
        // screen. An offset of 0.08 gives 0.0064 and matches, while 0.12 gives 0.0144 and does
        // not; with no match the totem stays.
        if (MathUtil::DistanceSquaredCameraFlattened(
                edge->cameraSpacePosition, bestBase->cameraSpacePosition) < kStandingEdgeSqrDistance) {
            MoveFromTo(standing, edge, bestAdjacent->navFace, bestAdjacent);
            return true;
        }
    }
    return false;
}

void TotemCharacter::MoveFromTo(NavFace* fromFace, NavEdge* fromEdge, NavFace* toFace, NavEdge* toEdge) {
    // Speed counts steps per second whatever the distance: 4 gives 0.25 s a step. Zero or less
    // falls back to one second and avoids the division.
    const float duration = speed > 0.0f ? 1.0f / speed : 1.0f;
    _totemFaceInterpolator.TravelFromTo(fromFace, fromEdge, toFace, toEdge, duration,
                                        transform()->rotation());
    if (engine::ParticleSystem* particles = moveParticles.Get()) particles->Emit(kMoveParticleCount);
}

// ---- Touch ------------------------------------------------------------------------------------------

void TotemCharacter::TouchBegan(GameTouch& touch) {
    if (const engine::Camera* camera = CameraUtil::GetCamera()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
        // Only x and y are used when aiming. Without a camera the offset of the previous touch
        // remains.
        _touchToTotemBaseOffset =
            engine::Vector3(screen.x - touch.position.x, screen.y - touch.position.y, screen.z);
    }
    touched = true;
}

void TotemCharacter::TouchMoved(GameTouch& touch) {
    // Dragging starts with the first movement, not the touch itself, so merely pressing the totem
    // does not set it off.
    _dragActive = true;
    _targetScreenPos = engine::Vector3(touch.position.x, touch.position.y, 0.0f);
}

void TotemCharacter::TouchEnded(GameTouch&) {
    // A step under way is not cut short: LateUpdate carries it to its face, and the cleared flag
    // keeps another from starting.
    _dragActive = false;
    touched = false;
}

std::string TotemCharacter::GetDriverName() {
    return gameObject()->name;
}

// ---- Editor drawing ---------------------------------------------------------------------------------

void TotemCharacter::OnDrawGizmos() const {
    const engine::Vector3 up = transform()->up();
    auto drawFace = [&](const NavFace* face, const engine::Color& colour) {
        if (face == nullptr) return;
        engine::GizmoRecorder::SetColor(colour);
        engine::GizmoRecorder::DrawLine(face->worldPosition, face->worldPosition + up);
        engine::GizmoRecorder::DrawCube(face->worldPosition, engine::Vector3::one * kStepCubeSize);
    };
    drawFace(currentStep()->end.face, engine::Color::blue);
    drawFace(currentStep()->start.face, engine::Color::green);
    engine::GizmoRecorder::SetColor(engine::Color::blue);
    // These are the results of the last scan, drawn before blockers and destination checks are
    // applied, so a marked face may still be refused.
    for (const NavEdge* adjacent : _adjacentNavEdges)
        if (adjacent != nullptr && adjacent->navFace != nullptr)
            engine::GizmoRecorder::DrawCube(adjacent->navFace->worldPosition,
                                            engine::Vector3::one * kAdjacentCubeSize);
    if (shouldRetractHandles()) {
        engine::GizmoRecorder::SetColor(engine::Color::red);
        engine::GizmoRecorder::DrawCube(transform()->position(), engine::Vector3::one * kRetractCubeSize);
    }
}

// The strings are the names the fields are registered under, separate from the C++ identifiers, so
// renaming a member need not change its registered name.
void TotemCharacter::RegisterType(engine::TypeBuilder<TotemCharacter>& builder) {
    builder.Field("speed", &TotemCharacter::speed)
        .Field("navEdges", &TotemCharacter::navEdges)
        .Field("topNavFace", &TotemCharacter::topNavFace)
        .Field("glow", &TotemCharacter::glow)
        .Field("moveParticles", &TotemCharacter::moveParticles)
        .Field("totemStartMovingAudioEvent", &TotemCharacter::totemStartMovingAudioEvent)
        .Field("totemStopMovingAudioEvent", &TotemCharacter::totemStopMovingAudioEvent)
        .Field("totemNavUpdator", &TotemCharacter::totemNavUpdator)
        .Field("enableTotemLocomotion", &TotemCharacter::enableTotemLocomotion);
}
