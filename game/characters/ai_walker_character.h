#pragma once
// AIWalkerCharacter: the character that walks the navigation graph on command. Taps, doors, logic
// nodes and level scripts send it to faces, teleport it and turn it toward a direction or a transform;
// its behaviours (walk to a destination at 100, face a direction at 199, play a custom clip at 200,
// scrub a clip at 201, kneel at a plinth at 202) carry the commands out.

#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_character.h"
#include "game/characters/ai_face_direction_behaviour.h"
#include "game/characters/ai_play_animation_behaviour.h"
#include "game/characters/ai_plinth_behaviour.h"
#include "game/characters/ai_scrub_animation_behaviour.h"
#include "game/characters/ai_walk_to_destination_behaviour.h"

namespace engine {
class AnimationClip;
}
namespace GameLogic {
class Bookmark;
}

class AIWalkerCharacter : public AICharacter {
  public:
    static constexpr int kWalkToPriority = 100;
    static constexpr int kFaceDirectionPriority = 199;
    static constexpr int kPlayAnimationPriority = 200;
    static constexpr int kScrubAnimationPriority = 201;
    static constexpr int kPlinthPriority = 202;

    /// Register for tap navigation in the start step.
    bool useNavInput = true;
    /// The placeholder clip of the animator's override controller.
    engine::Ref<engine::AnimationClip> defaultCustomAnimationClip;
    engine::Ref<engine::Transform> characterLookTarget;
    /// The hat's object; may be none.
    engine::Ref<engine::Transform> hatTransform;
    /// True while StopInputAndPlayAnimation runs.
    bool playingWave = false;

    AIWalkerCharacter();
    ~AIWalkerCharacter() override;

    /// The base start step, tap registration, then the behaviours.
    void Start() override;

    // ---- Commands ----------------------------------------------------------------------------------
    /// Ignored when another character, not the child, stands still on the face.
    void NavigateTo(NavFace* destination) override;
    /// The last accepted destination again, without the occupancy test.
    void NavigateToPreviousDestination() override;
    void TeleportToNav(NavFace* destination, engine::Transform* facingDir) override;
    void TeleportToNavEdge(NavFace* destination, NavEdge* navEdge, engine::Transform* facingDir) override;
    /// Stops the walk at the end of the step in progress.
    void Stop() override;
    /// Shows or hides the hat; a walker without one ignores it.
    void EnableHat(bool enable) override;
    /// Ignored under the replay flag; otherwise stops the walk and holds the clip for scene logic to scrub.
    void StartScrubAnimation(engine::AnimationClip* anim) override;
    /// Ignored under the replay flag.
    void EndScrubAnimation() override;
    /// Plays the clip once (returning to idle afterwards when asked) and ends when it has played. Under
    /// the replay flag it ends within its first step: with moveToIdleOnCompletion nothing plays, only
    /// "customToIdle" is set; without it the clip starts. Another kind of locomotion ignores it. A
    /// walker kneeling at a plinth can no longer watch a clip: the routine then ends at once.
    engine::Routine PlayAnimation(engine::AnimationClip* anim, bool moveToIdleOnCompletion) override;
    /// PlayAnimation, then on the face nearest the transform, facing it. Under the replay flag with
    /// moveToIdleOnCompletion, where nothing plays, the character is put there at once.
    engine::Routine PlayAnimationAndTeleport(engine::AnimationClip* anim, engine::Transform* teleportPos,
                                             bool moveToIdleOnCompletion) override;
    /// Input off and the steps not begun dropped; once the walker stands still, half a second, then
    /// PlayAnimation(clip, true) to its end; input on again, also when the routine is cut short.
    engine::Routine StopInputAndPlayAnimation(engine::AnimationClip* clip);

    /// Swaps the scrubbed clip.
    void SwitchScrubAnim(engine::AnimationClip* toClip);
    /// Kneels at a plinth for good: no walking, facing or animation behaviour runs again.
    void Kneel();
    void StartReceivingInput();
    void StopReceivingInput();
    /// Runs (true) or finishes (false) the face-direction behaviour.
    void EnableFaceDirection(bool enable);
    /// Direction mode; the behaviour's status is unchanged.
    void SetFaceDirection(engine::Vector3 direction);
    /// Transform mode (may be none); the behaviour's status is unchanged.
    void SetFaceTransform(engine::Transform* faceTransform);
    /// The next accepted destination plays the bookmark instead of walking.
    void StartPlaySequencerOnSetDestination(GameLogic::Bookmark* bookmark);
    void EndPlaySequencerOnSetDestination();

    bool faceDirectionEnabled() const { return _faceDirectionEnabled; }
    engine::Transform* faceTransform() const { return _faceTransform.Get(); }
    NavFace* previousDestination() const { return _previousDestination; }
    /// None before the start step.
    AIWalkToDestinationBehaviour* walkToBehaviour() const { return _walkToBehaviour.get(); }
    AIFaceDirectionBehaviour* faceDirectionBehaviour() const { return _faceDirectionBehaviour.get(); }
    AIPlayAnimationBehaviour* playAnimBehaviour() const { return _playAnimBehaviour.get(); }
    AIScrubAnimationBehaviour* scrubAnimBehaviour() const { return _scrubAnimBehaviour.get(); }
    AIPlinthBehaviour* plinthBehaviour() const { return _plinthBehaviour.get(); }

    static void RegisterType(engine::TypeBuilder<AIWalkerCharacter>& builder);

  protected:
    /// After the start step: the walk-to behaviour leaves the root, the given one takes its place at
    /// the walk-to priority and receives the commands from then on.
    void ReplaceWalkToBehaviour(std::unique_ptr<AIWalkToDestinationBehaviour> behaviour);

  private:
    static engine::Routine PlayAnimationRoutine(engine::Ref<AIWalkerCharacter> self,
                                                engine::Ref<engine::AnimationClip> anim,
                                                engine::Ref<engine::Transform> teleportPos, bool hasTeleport,
                                                bool moveToIdleOnCompletion);
    static engine::Routine StopInputRoutine(engine::Ref<AIWalkerCharacter> self,
                                            engine::Ref<engine::AnimationClip> clip);

    std::unique_ptr<AIWalkToDestinationBehaviour> _walkToBehaviour;
    std::unique_ptr<AIWalkToDestinationBehaviour> _replacedWalkToBehaviour;
    std::unique_ptr<AIFaceDirectionBehaviour> _faceDirectionBehaviour;
    std::unique_ptr<AIPlayAnimationBehaviour> _playAnimBehaviour;
    std::unique_ptr<AIScrubAnimationBehaviour> _scrubAnimBehaviour;
    std::unique_ptr<AIPlinthBehaviour> _plinthBehaviour;
    NavFace* _previousDestination = nullptr;
    // Commands given before the start step are kept and handed to the behaviour it makes.
    bool _faceDirectionEnabled = false;
    engine::Ref<engine::Transform> _faceTransform;
};
