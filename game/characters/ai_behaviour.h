#pragma once
// AIBehaviour: one thing a character may be doing (walking somewhere, facing a direction, playing a
// clip), with a priority. A character's selector runs, each frame, the highest-priority behaviour that
// has not finished. Behaviours finish themselves; commands wake them by setting them running.

#include <cstdint>

#include "engine/core/object.h"

class AICharacter;

class AIBehaviour {
  public:
    enum class Status : std::int32_t { Running = 0, Paused = 1, Error = 2, Finished = 3 };

    /// Higher wins; set by the owning character right after construction.
    int priority = 0;

    /// Starts Finished: a behaviour that is to start active sets Running in its own constructor.
    explicit AIBehaviour(AICharacter* character);
    virtual ~AIBehaviour() = default;
    AIBehaviour(const AIBehaviour&) = delete;
    AIBehaviour& operator=(const AIBehaviour&) = delete;

    Status status() const { return _status; }
    AICharacter* character() const { return _character.Get(); }

    virtual void Update() {}
    /// Paused, unless finished.
    virtual void OnPauseBehaviour();
    /// Running, unless finished.
    virtual void OnResumeBehaviour();
    /// The character was placed somewhere else.
    virtual void OnTeleported() {}

    /// The behaviour's type name, for the trace.
    virtual const char* TypeName() const { return "AIBehaviour"; }

  protected:
    Status _status = Status::Finished;

  private:
    engine::Ref<AICharacter> _character;
};
