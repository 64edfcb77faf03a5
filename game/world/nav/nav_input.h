#pragma once
// NavInput: the scene's tap-to-walk input. It collects the walkable faces near a tapped screen point,
// keeps of overlapping faces only the nearest to the camera, prefers faces some registered character
// can reach, and sends every character that accepts input there.

#include <cstdint>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/input/i_nav_input.h"

class AICharacter;
class BaseCharacterLocomotion;
class GameTouch;
class NavFace;

class NavInput : public engine::Behaviour, public INavInput {
  public:
    /// Room kept in each per-tap list, so an ordinary tap allocates nothing; a crowded one may still grow.
    static constexpr std::size_t kTapListCapacity = 20;
    /// Squared screen distance (0.01 pixel) under which two faces count as one on screen.
    static constexpr float kOverlapToleranceSqr = 0.0001f;

    NavInput();
    ~NavInput() override;

    /// Tap radius in world units.
    float faceTapRadius = 1.0f;
    /// A left mouse click navigates as a tap does, without the ping.
    bool debugInput = false;
    /// The character used when a command names none.
    engine::Ref<AICharacter> defaultCharacter;

    /// The scene's input; none before its set-up or once destroyed.
    static NavInput* Instance() { return _instance.Get(); }
    bool enableNavInput() const { return _enableNavInput; }
    /// Game time of the last tap in seconds; -1 until the first.
    float lastInputTime() const { return _lastInputTime; }
    const std::vector<engine::Ref<AICharacter>>& characters() const { return _characters; }
    const std::vector<NavFace*>& tapInputCloseFaces() const { return _tapInputCloseFaces; }
    const std::vector<NavFace*>& tapInputAccessibleFaces() const { return _tapInputAccessibleFaces; }
    NavFace* tapInputChosenFace() const { return _tapInputChosenFace; }
    engine::Vector3 tapPosition() const { return _tapPosition; }
    /// Taps that came while nav input was switched off, and where the last of them was.
    int refusedTaps() const { return _refusedTaps; }
    engine::Vector2 lastRefusedTap() const { return _lastRefusedTap; }

    void Awake() override;
    /// With debugInput, a press of pointer button 0 navigates like a tap, without the ping.
    void Update() override;
    void OnDestroy() override;

    void EnableNavInput() { _enableNavInput = true; }
    void DisableNavInput() { _enableNavInput = false; }

    void RegisterCharacterForInput(AICharacter* character);
    void UnregisterCharacterForInput(AICharacter* character);
    bool CanCharacterReceiveNavInput(const AICharacter* character) const;
    bool CanBaseCharacterReceiveNavInput(const BaseCharacterLocomotion* character) const;

    void OnTap(GameTouch& tap) override;
    void BroadcastNavigateToAllCharacters(engine::Vector3 tapPosition, bool shouldPing);
    void BroadcastNavigateToAllCharacters(NavFace* destinationFace, bool shouldPing) override;

    void PopulateCandidateFacesForTapPosition(engine::Vector3 tapPosition) override;
    bool HasCandidateFaces() override { return !_tapInputCloseFaces.empty(); }
    NavFace* FindBestNavForTap(engine::Vector3 tapPosition) override;
    /// When a listed face overlaps the new one on screen, the nearer of the two stays listed and the
    /// answer is true; false when none overlaps. Works on `faces`, which is the candidate list in use.
    static bool KeepOnlyFaceCloserToCamera(std::vector<NavFace*>& faces, NavFace* newFace,
                                           float distanceToleranceSqr, const engine::Camera& camera);
    /// The face projected nearest the screen point in x and y; ties keep the earlier; null for none.
    static NavFace* GetFaceCloserToScreenPoint(const std::vector<NavFace*>& faces,
                                               engine::Vector3 screenPosition, const engine::Camera& camera);

    /// Developer aid: the character with the debug id, else the default one, jumps to the face nearest
    /// the screen point.
    void TeleportWithScreenPoint(engine::Vector2 screenPoint, std::int32_t characterId);
    /// The first active character of the scene with the debug id; null for none.
    static AICharacter* FindCharacterWithDebugId(std::int32_t debugId);

    /// Editor drawing, each part behind its developer switch: the last touch's candidates (cyan), the
    /// faces characters could reach (green), the chosen face (yellow) and the tap's ray (red).
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<NavInput>& builder);

  private:
    /// Whether some listed character's search would reach the candidate. A character's reach is marked
    /// once a choice (see FindBestNavForTap), and the search runs only for candidates inside it.
    bool IsReachableBySomeCharacter(NavFace* candidate);

    bool _enableNavInput = false;
    std::vector<engine::Ref<AICharacter>> _characters;
    std::vector<engine::Ref<AICharacter>> _broadcastList;
    bool _broadcasting = false;
    /// Characters, by place in the list, whose reach the current choice has marked.
    std::uint64_t _reachMarked = 0;
    std::vector<NavFace*> _tapInputCloseFaces;
    std::vector<NavFace*> _tapInputAccessibleFaces;
    NavFace* _tapInputChosenFace = nullptr;
    engine::Vector3 _tapPosition{0.0f, 0.0f, 0.0f};
    float _lastInputTime = -1.0f;
    int _refusedTaps = 0;
    engine::Vector2 _lastRefusedTap{0.0f, 0.0f};

    static inline engine::Ref<NavInput> _instance;
};
