/*
 * Answers movement commands by placing the walker directly on a face and logging each command.
 * Awake finds the locomotion, and Start puts the walker on the closest face, then registers it for
 * taps. NavigateTo and TeleportToNav both move through StandOn, which updates the locomotion's
 * step and the transform together. LateUpdate then reads the current face back from the locomotion
 * to keep the position in line with it.
 */
#include "app/sample/sample_walker.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/characters/base_character_locomotion.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"

namespace {

// Blockers that stop an ordinary walker.
constexpr std::int32_t kWalkerBlockerTypes = 1;

}  // namespace

void SampleWalker::Awake() {
    if (baseCharLocomotion.Get() == nullptr) {
        // A reference set beforehand wins; the search covers this object's own components only.
        baseCharLocomotion =
            engine::Ref<BaseCharacterLocomotion>(gameObject()->GetComponent<BaseCharacterLocomotion>());
    }
    if (baseCharLocomotion.Get() == nullptr) {
        engine::Log::Error("SampleWalker '" + gameObject()->name +
                           "' has no BaseCharacterLocomotion and cannot walk");
    }
}

void SampleWalker::Start() {
    // Faces register while the scene enables, so by now the one under the walker is known.
    if (engine::Ref<NavService> service = NavService::Instance(); service.Get() != nullptr) {
        // StandOn ignores a null face, so a search that finds none leaves the walker where it is.
        StandOn(NavGraphQueries::GetNavClosestToWorldPoint(*service, transform()->position()));
    }
    if (!useNavInput) return;
    if (NavInput* input = NavInput::Instance(); input != nullptr) {
        input->RegisterCharacterForInput(this);
    } else {
        engine::Log::Warning("SampleWalker '" + gameObject()->name +
                             "': the scene has no NavInput, taps cannot reach it");
    }
}

void SampleWalker::LateUpdate() {
    // Ride along when the face under the walker moves.
    if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get(); locomotion != nullptr) {
        if (NavFace* face = locomotion->currentFace(); face != nullptr)
            transform()->SetPosition(face->worldPosition);
    }
}

void SampleWalker::OnDestroy() {
    // The input was given a raw pointer to this walker, so it is withdrawn before the object goes
    // away.
    if (NavInput* input = NavInput::Instance(); input != nullptr) input->UnregisterCharacterForInput(this);
}

void SampleWalker::NavigateTo(NavFace* destination) {
    BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get();
    Command command;
    command.frame = engine::Time::frameCount();
    command.destination = destination;
    // Read before StandOn changes the step, so the record keeps the face the walker set out from.
    command.from = locomotion != nullptr ? locomotion->currentFace() : nullptr;
    AStarPathfinder* pathfinder = AStarPathfinder::Instance();
    // When one of these is missing the command is still recorded, with an empty path and reached
    // false. A non-null start face also implies a non-null locomotion, which the next call
    // dereferences.
    if (command.from != nullptr && destination != nullptr && pathfinder != nullptr) {
        pathfinder->PathFromTo(command.from, destination, locomotion->navPermissions, kWalkerBlockerTypes);
        // The faces are copied into the command because lastPath belongs to the shared pathfinder.
        // Steps without a destination edge add nothing: three steps, one of them without an edge,
        // give two faces.
        for (const AStarPathfinder::PathStep& step : pathfinder->lastPath) {
            if (step.destinationEdge != nullptr) command.path.push_back(step.destinationEdge->navFace);
        }
        command.reached = pathfinder->pathToDestination;
    }
    if (command.reached) StandOn(destination);
    _commands.push_back(std::move(command));
}

void SampleWalker::TeleportToNav(NavFace* destination, engine::Transform*) {
    Command command;
    command.frame = engine::Time::frameCount();
    command.destination = destination;
    command.teleport = true;
    if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get(); locomotion != nullptr) {
        command.from = locomotion->currentFace();
    }
    // A null destination is recorded as not reached, and StandOn then does nothing.
    command.reached = destination != nullptr;
    StandOn(destination);
    _commands.push_back(std::move(command));
}

void SampleWalker::TeleportToNavEdge(NavFace* destination, NavEdge*, engine::Transform* facingDir) {
    TeleportToNav(destination, facingDir);
}

void SampleWalker::StandOn(NavFace* face) {
    BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get();
    if (locomotion == nullptr || face == nullptr) return;
    // Moving the transform alone would not last, since LateUpdate sets the position again from the
    // locomotion's current face.
    locomotion->currentStep()->SetStep(face, nullptr, face, nullptr, 0.0f, 0.5f);
    transform()->SetPosition(face->worldPosition);
}

void SampleWalker::RegisterType(engine::TypeBuilder<SampleWalker>& builder) {
    builder.Field("useNavInput", &SampleWalker::useNavInput);
}
