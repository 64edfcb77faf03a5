#pragma once
// SampleWalker: the sample level's stand-in for a walking character. It does not walk: it answers a
// command by searching a path from the face it stands on and, when one is found, standing on the
// destination at once. Every command is kept, with the path found, so the host can report it.

#include <cstdint>
#include <vector>

#include "engine/reflect/type_builder.h"
#include "game/characters/ai_character.h"

class NavEdge;
class NavFace;

class SampleWalker : public AICharacter {
  public:
    struct Command {
        std::int32_t frame = 0;
        NavFace* from = nullptr;
        NavFace* destination = nullptr;
        /// Faces after `from`, up to the destination; empty when no path was found or none was needed.
        std::vector<NavFace*> path;
        bool reached = false;
        bool teleport = false;
    };

    /// Taken by the tap-to-walk input at its start step.
    bool useNavInput = true;

    const std::vector<Command>& commands() const { return _commands; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void NavigateTo(NavFace* destination) override;
    void TeleportToNav(NavFace* destination, engine::Transform* facingDir) override;
    /// As TeleportToNav: the walker stands on the face's centre whichever edge it arrives at.
    void TeleportToNavEdge(NavFace* destination, NavEdge* navEdge, engine::Transform* facingDir) override;

    static void RegisterType(engine::TypeBuilder<SampleWalker>& builder);

  private:
    void StandOn(NavFace* face);

    std::vector<Command> _commands;
};
