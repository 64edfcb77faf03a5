/*
 * Turns a tap on the screen into a walk command for the registered characters. The work runs in
 * two stages that share _tapInputCloseFaces: PopulateCandidateFacesForTapPosition gathers the
 * faces near the point, then the broadcast picks one through FindBestNavForTap and sends it to the
 * characters. OnTap runs only the second stage, so the list must have been filled before it; the
 * debug click in Update runs both. The choice prefers faces some character can reach, using the
 * shared pathfinder, and falls back to screen distance. The gizmos draw what the last tap left
 * behind.
 */
#include "game/world/nav/nav_input.h"

#include <algorithm>

#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/math/color.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/devtools/debug_settings.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/util/camera_util.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr float kFaceMarkerRadius = 0.4f;
constexpr float kTapMarkerRadius = 0.1f;
// The tap's marker stands this far into the world, its line runs this far along the view.
constexpr float kTapMarkerDepth = 0.5f;
constexpr float kTapRayLength = 100.0f;

/// Squared distance on screen, depth left out.
float ScreenDistanceSqr(engine::Vector3 a, engine::Vector3 b) {
    // The result stays squared, so any limit compared with it has to be squared too.
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

void DrawFaceMarkers(const std::vector<NavFace*>& faces, const engine::Color& colour) {
    engine::GizmoRecorder::SetColor(colour);
    for (const NavFace* face : faces)
        engine::GizmoRecorder::DrawSphere(face->worldPosition, kFaceMarkerRadius);
}

// Reachability for a tap is tested as an ordinary walker sees the blockers (NavBlockerType Normal).
constexpr std::int32_t kTapBlockerTypes = 1;
/// Characters whose reach a choice can mark; later ones in the list are searched for every candidate.
constexpr std::size_t kReachMarkBits = 64;

// Looks for the pointer value alone and never reads the face, so it can be asked about a face that
// no longer exists.
bool IsRegistered(const NavService& service, const NavFace* face) {
    const std::vector<NavFace*>& faces = service.navFaces();
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

}  // namespace

NavInput::NavInput() {
    // Room is set aside once, so that ordinary taps do not make the lists grow.
    _tapInputCloseFaces.reserve(kTapListCapacity);
    _tapInputAccessibleFaces.reserve(kTapListCapacity);
}

NavInput::~NavInput() {
    // Leaves the slot alone if another input has taken it over since.
    if (INavInput::Current() == this) INavInput::SetCurrent(nullptr);
}

void NavInput::Awake() {
    if (_instance.Get() != nullptr && _instance.Get() != this) {
        D::Warn("NavInput", "a second tap-to-walk input in the scene replaces the first");
    }
    // Happens with or without the warning above: the last one to wake holds the instance, and
    // becomes the current input below.
    _instance = engine::Ref<NavInput>(this);
    _enableNavInput = true;
    INavInput::SetCurrent(this);
    // Development builds on devices let a finger work the debug click paths too.
    if (engine::Application::IsMobilePlatform()) {
        engine::Input::SetSimulateMouseWithTouches(engine::Application::IsDevelopmentBuild());
    }
}

void NavInput::Update() {
    if (!debugInput || !_enableNavInput || !engine::Input::GetMouseButtonDown(0)) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector3 at(pointer.x, pointer.y, 0.0f);
    // This path does not pass through OnTap, so it has to fill the candidate list itself. It also
    // plays no ping and leaves _lastInputTime as it was.
    PopulateCandidateFacesForTapPosition(at);
    BroadcastNavigateToAllCharacters(at, false);
}

void NavInput::OnDestroy() {
    // After a replacement the instance belongs to the newer input, which must survive the old
    // one's end.
    if (_instance.Get() == this) _instance = {};
    if (INavInput::Current() == this) INavInput::SetCurrent(nullptr);
}

void NavInput::RegisterCharacterForInput(AICharacter* character) {
    if (character == nullptr) {
        D::Error("NavInput", "cannot register a missing character for input");
        return;
    }
    // A character listed twice would get each walk command twice.
    if (CanCharacterReceiveNavInput(character)) return;
    _characters.emplace_back(character);
}

void NavInput::UnregisterCharacterForInput(AICharacter* character) {
    // References whose character is gone read as null, so a null argument sweeps those out.
    std::erase_if(_characters,
                  [character](const engine::Ref<AICharacter>& listed) { return listed.Get() == character; });
}

bool NavInput::CanCharacterReceiveNavInput(const AICharacter* character) const {
    if (character == nullptr) return false;
    return std::any_of(
        _characters.begin(), _characters.end(),
        [character](const engine::Ref<AICharacter>& listed) { return listed.Get() == character; });
}

bool NavInput::CanBaseCharacterReceiveNavInput(const BaseCharacterLocomotion* character) const {
    if (character == nullptr) return false;
    return std::any_of(_characters.begin(), _characters.end(),
                       [character](const engine::Ref<AICharacter>& listed) {
                           // An entry without a locomotion cannot match, since a null character
                           // was turned away above.
                           return listed.Get() != nullptr && listed->baseCharLocomotion.Get() == character;
                       });
}

void NavInput::OnTap(GameTouch& tap) {
    if (!_enableNavInput) {
        // A refused tap only leaves its count and position; the candidates and the chosen face
        // stay as they were.
        ++_refusedTaps;
        _lastRefusedTap = tap.position;
        return;
    }
    _lastInputTime = engine::Time::time();
    BroadcastNavigateToAllCharacters(engine::Vector3(tap.position.x, tap.position.y, 0.0f), true);
}

void NavInput::BroadcastNavigateToAllCharacters(engine::Vector3 tapPosition, bool shouldPing) {
    if (!_enableNavInput) return;
    // Stored even when null, so a tap that hits nothing clears the earlier choice and sends no
    // command.
    _tapInputChosenFace = FindBestNavForTap(tapPosition);
    if (_tapInputChosenFace != nullptr) BroadcastNavigateToAllCharacters(_tapInputChosenFace, shouldPing);
}

void NavInput::BroadcastNavigateToAllCharacters(NavFace* destinationFace, bool shouldPing) {
    // The enable flag was tested when the candidates were gathered, but the face may have been
    // disabled since, and callers can also pass a face directly.
    if (destinationFace == nullptr || !destinationFace->enable || !_enableNavInput) return;
    engine::Ref<NavService> service = NavService::Instance();
    if (service.Get() != nullptr) {
        const Door* door = NavGraphQueries::GetDoorFromNavFace(*service, destinationFace);
        // Returning before the ping means a door that takes no characters gives neither a mark nor
        // a command.
        if (door != nullptr && !door->isAcceptingCharacters) return;
    }
    if (shouldPing) {
        // The designer names the indicator on the service; a scene that names none plays no ping.
        NavIndicator* indicator = service.Get() != nullptr ? service->navIndicator.Get() : nullptr;
        if (indicator != nullptr) indicator->PlayNavPing(destinationFace);
    }
    // A character may unregister itself while handling the command, so walk a copy of the list. The
    // copy's room is kept from tap to tap; a command that taps again inside this loop gets its own.
    std::vector<engine::Ref<AICharacter>> nested;
    std::vector<engine::Ref<AICharacter>>& listed = _broadcasting ? nested : _broadcastList;
    listed.assign(_characters.begin(), _characters.end());
    // Read before the flag is set, so only the first call in a chain counts as outermost. A nested
    // call must not reset the flag or clear the shared list, because the outer loop is still
    // walking it.
    const bool outermost = !_broadcasting;
    _broadcasting = true;
    for (const engine::Ref<AICharacter>& character : listed) {
        // Tested anew at each turn, since an earlier character's command may have removed this
        // one.
        if (character.Get() == nullptr || !character->CanReceiveInput()) continue;
        character->NavigateTo(destinationFace);
    }
    if (outermost) {
        _broadcasting = false;
        _broadcastList.clear();
    }
}

void NavInput::PopulateCandidateFacesForTapPosition(engine::Vector3 tapPosition) {
    // Emptied before the early returns, so a failure below cannot leave the last tap's candidates
    // in place.
    _tapInputCloseFaces.clear();
    engine::Camera* camera = CameraUtil::GetCamera();
    engine::Ref<NavService> service = NavService::Instance();
    if (camera == nullptr || service.Get() == nullptr) return;
    const float unitsPerPixel = CameraUtil::GetPixelToWorldUnitsConversionFactor();
    // Refuses zero, negative and not-a-number factors before the division below.
    if (!(unitsPerPixel > 0.0f)) return;
    // Converts the tap radius from world units to pixels: 1.5 units at 0.01 units per pixel make
    // 150 pixels, or 22500 squared.
    const float radius = faceTapRadius / unitsPerPixel;
    const float radiusSqr = radius * radius;
    // A level can hold thousands of faces: the camera's matrices are worked out once for all of them.
    const engine::Camera::ScreenProjection projection = camera->GetScreenProjection();
    for (NavFace* face : service->navFaces()) {
        // A negative screenUp.z means the face's upper side is turned to the camera; others cannot
        // be tapped. A ladder must also show its front, which the next test checks through
        // screenNormal.
        if (!face->enable || face->screenUp.z >= 0.0f) continue;
        if (face->navFaceType == NavFace::NavFaceType::Ladder && face->screenNormal.z >= 0.0f) continue;
        const engine::Vector3 screen = projection.WorldToScreenPoint(face->worldPosition);
        if (ScreenDistanceSqr(screen, tapPosition) >= radiusSqr) continue;
        // A true result means the face overlapped one already listed and has been dealt with,
        // either by taking its place or by being dropped. Adding it here as well would list it
        // twice or bring back a hidden one.
        if (KeepOnlyFaceCloserToCamera(_tapInputCloseFaces, face, kOverlapToleranceSqr, *camera)) continue;
        _tapInputCloseFaces.push_back(face);
    }
}

bool NavInput::KeepOnlyFaceCloserToCamera(std::vector<NavFace*>& faces, NavFace* newFace,
                                          float distanceToleranceSqr, const engine::Camera& camera) {
    if (newFace == nullptr) return false;
    const engine::Camera::ScreenProjection projection = camera.GetScreenProjection();
    const engine::Vector3 newScreen = projection.WorldToScreenPoint(newFace->worldPosition);
    for (NavFace*& listed : faces) {
        const engine::Vector3 screen = projection.WorldToScreenPoint(listed->worldPosition);
        if (ScreenDistanceSqr(screen, newScreen) >= distanceToleranceSqr) continue;
        // With a listed face at depth 12, a new one at 9 takes over its slot and one at 15 is
        // dropped; equal depth keeps the listed one. Both cases return true, and only the first
        // overlapping entry is looked at.
        if (newScreen.z < screen.z) listed = newFace;
        return true;
    }
    return false;
}

NavFace* NavInput::FindBestNavForTap(engine::Vector3 tapPosition) {
    // Kept for the tap marker in OnDrawGizmos.
    _tapPosition = tapPosition;
    engine::Ref<NavService> service = NavService::Instance();
    // A face whose host went away since the finger came down must not be handed out.
    if (service.Get() == nullptr) {
        _tapInputCloseFaces.clear();
    } else {
        // Run on each choice, because the list may have been filled some time before; the lookup
        // compares pointers only.
        std::erase_if(_tapInputCloseFaces,
                      [&](const NavFace* face) { return !IsRegistered(*service, face); });
    }
    if (_tapInputCloseFaces.empty()) return nullptr;
    // A lone candidate is taken without asking whether anyone can reach it, which saves the
    // searches; it is still pinged and sent.
    if (_tapInputCloseFaces.size() == 1) return _tapInputCloseFaces.front();

    _tapInputAccessibleFaces.clear();
    // Each character's reach is marked at most once for the whole choice, on its first use.
    _reachMarked = 0;
    // Starts a new pass in the pathfinder together with the cleared bits above. A bit left over
    // from the last tap would skip the marking and judge candidates by old marks.
    if (AStarPathfinder* pathfinder = AStarPathfinder::Instance()) pathfinder->BeginReachPass();
    for (NavFace* candidate : _tapInputCloseFaces) {
        if (IsReachableBySomeCharacter(candidate)) _tapInputAccessibleFaces.push_back(candidate);
    }
    // A single reachable face wins even when an unreachable one lies nearer the tap.
    if (_tapInputAccessibleFaces.size() == 1) return _tapInputAccessibleFaces.front();
    engine::Camera* camera = CameraUtil::GetCamera();
    if (camera == nullptr) return nullptr;
    // If no candidate is reachable, the nearest of all of them is chosen, so the tap still gives a
    // face.
    return GetFaceCloserToScreenPoint(
        _tapInputAccessibleFaces.empty() ? _tapInputCloseFaces : _tapInputAccessibleFaces, tapPosition,
        *camera);
}

bool NavInput::IsReachableBySomeCharacter(NavFace* candidate) {
    AStarPathfinder* pathfinder = AStarPathfinder::Instance();
    for (std::size_t index = 0; index < _characters.size(); ++index) {
        const AICharacter* character = _characters[index].Get();
        if (character == nullptr) continue;
        BaseCharacterLocomotion* locomotion = character->baseCharLocomotion.Get();
        if (locomotion == nullptr) continue;
        NavFace* current = locomotion->currentFace();
        if (current == nullptr) continue;
        // Standing on the candidate already counts as reaching it, and this holds without a
        // pathfinder.
        if (current == candidate) return true;
        if (pathfinder == nullptr) continue;
        // A candidate outside everything the character's searches could ever discover needs no search:
        // it would fail after exhausting the character's reach. The answer is the search's either way.
        if (index < kReachMarkBits) {
            // One bit per list position: index 3 gives bit value 8 and mark 3. The limit of 64
            // above also keeps the shift within the width of the type, beyond which it is
            // undefined.
            const std::uint64_t bit = std::uint64_t{1} << index;
            const int mark = static_cast<int>(index);
            if ((_reachMarked & bit) == 0) {
                pathfinder->MarkPossiblyReachable(current, locomotion->navPermissions, kTapBlockerTypes,
                                                  mark);
                _reachMarked |= bit;
            }
            // Rules out this character only; the loop goes on to the next one.
            if (!pathfinder->MayReach(candidate, mark)) continue;
        }
        pathfinder->PathFromTo(current, candidate, locomotion->navPermissions, kTapBlockerTypes);
        // The search leaves its result in the pathfinder's lastPath, so it is read straight after
        // the call, before the next search. An empty path means no route.
        if (!pathfinder->lastPath.empty()) return true;
    }
    return false;
}

NavFace* NavInput::GetFaceCloserToScreenPoint(const std::vector<NavFace*>& faces,
                                              engine::Vector3 screenPosition, const engine::Camera& camera) {
    NavFace* best = nullptr;
    float bestDistanceSqr = 0.0f;
    const engine::Camera::ScreenProjection projection = camera.GetScreenProjection();
    for (NavFace* face : faces) {
        const engine::Vector3 screen = projection.WorldToScreenPoint(face->worldPosition);
        const float distanceSqr = ScreenDistanceSqr(screen, screenPosition);
        // The first face is taken as it comes, then only a strictly nearer one, so ties go to the
        // earlier face. An empty list gives null.
        if (best == nullptr || distanceSqr < bestDistanceSqr) {
            best = face;
            bestDistanceSqr = distanceSqr;
        }
    }
    return best;
}

void NavInput::TeleportWithScreenPoint(engine::Vector2 screenPoint, std::int32_t characterId) {
    AICharacter* character = FindCharacterWithDebugId(characterId);
    // An id that matches nobody falls back to the default character; without one the call does
    // nothing.
    if (character == nullptr) character = defaultCharacter.Get();
    if (character == nullptr) return;
    engine::Ref<NavService> service = NavService::Instance();
    if (service.Get() == nullptr) return;
    // Uses the height-first lookup instead of the tap's candidate list, so neither reachability
    // nor the input switch plays a part. The z of 0 is needed because that lookup measures the
    // full vector distance.
    NavFace* face = NavGraphQueries::GetNavClosestToScreenPoint(
        *service, engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    if (face == nullptr) return;
    character->TeleportToNav(face, nullptr);
}

AICharacter* NavInput::FindCharacterWithDebugId(std::int32_t debugId) {
    // The scene's own order (the engine's search of active objects), not the order characters enabled in.
    std::vector<AICharacter*> characters;
    engine::FindObjectsOfType(characters);
    for (AICharacter* character : characters)
        if (character->debugId == debugId) return character;
    return nullptr;
}

void NavInput::OnDrawGizmos() const {
    if (DebugSettings::NavShowTapInputCloserFaces())
        DrawFaceMarkers(_tapInputCloseFaces, engine::Color(0.0f, 1.0f, 1.0f, 1.0f));
    if (DebugSettings::NavShowTapInputCharacterFaces())
        DrawFaceMarkers(_tapInputAccessibleFaces, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    if (_tapInputChosenFace != nullptr && DebugSettings::NavShowTapInputSelectedFace()) {
        engine::GizmoRecorder::SetColor(engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
        engine::GizmoRecorder::DrawSphere(_tapInputChosenFace->worldPosition, kFaceMarkerRadius);
    }
    if (DebugSettings::NavShowTapInputTapPosition()) {
        const engine::Camera* camera = CameraUtil::GetCamera();
        if (camera == nullptr) return;
        // The tap is a pixel position, so it needs a depth before it can be turned into a world
        // point.
        const engine::Vector3 point =
            camera->ScreenToWorldPoint(engine::Vector3(_tapPosition.x, _tapPosition.y, kTapMarkerDepth));
        engine::GizmoRecorder::SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        engine::GizmoRecorder::DrawSphere(point, kTapMarkerRadius);
        engine::GizmoRecorder::DrawLine(point, point + camera->transform()->forward() * kTapRayLength);
    }
}

void NavInput::RegisterType(engine::TypeBuilder<NavInput>& builder) {
    // The quoted names are given separately from the members, so renaming a member in C++ does not
    // change the name it is registered under.
    builder.Field("faceTapRadius", &NavInput::faceTapRadius)
        .Field("debugInput", &NavInput::debugInput)
        .Field("defaultCharacter", &NavInput::defaultCharacter)
        .Field("_enableNavInput", &NavInput::_enableNavInput)
        .Method("EnableNavInput", &NavInput::EnableNavInput)
        .Method("DisableNavInput", &NavInput::DisableNavInput)
        .Method("RegisterCharacterForInput", &NavInput::RegisterCharacterForInput, {"character"})
        .Method("UnregisterCharacterForInput", &NavInput::UnregisterCharacterForInput, {"character"});
}
