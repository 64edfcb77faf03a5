#pragma once
// RoutineScheduler: runs started routines on for their hosts, in the frame's routine phases.
//
// Phases (the engine calls them): RunFixedPhase after each fixed step, RunRoutinePhase after the
// per-frame callbacks, RunEndOfFramePhase after rendering. What each yield waits for:
//   next frame, Until, While   the first routine phase of a later frame than the yield
//   Seconds / SecondsRealtime  the first routine phase of a later frame whose game (real) time has
//                              reached the yield's time + N
//   end of frame / fixed step  the next such phase that began after the yield
//   nested routine             nothing: its first step runs at the yield, and the caller goes on in
//                              the same step once it ends
//   started routine            its end, whatever the phase: the waiter resumes at once
// So a routine started or resumed during a phase never runs twice in that phase. The order in which
// routines resume follows from the order of their starts and yields alone: every run gives the same.
//
// A routine stops for good when its host is destroyed or its object leaves active-in-hierarchy
// (both are checked before every step, and OnHostDeactivated/OnHostDestroyed stop at once). A host's
// enabled flag is not consulted: disabling a behaviour leaves its routines running. Stopping a routine
// destroys its nested routines with it, not routines it started separately. Anything a routine
// throws is logged with its host and ends that routine alone.
//
// Steady-state phases allocate nothing: the wait lists keep their capacity and are swapped, not rebuilt.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

enum class RoutineStatus {
    Running,   ///< inside a step
    Waiting,   ///< between steps; WaitingOn says for what
    Finished,  ///< ran to its end
    Stopped,   ///< stopped before its end; StopReason says by whom
    Failed,    ///< ended by an exception (logged)
};

enum class RoutineStopReason {
    None,
    Owner,            ///< StopCoroutine or StopAllCoroutines
    HostDeactivated,  ///< its host's object left active-in-hierarchy
    HostDestroyed,
    Shutdown,  ///< the scheduler stopped everything
};

const char* ToString(RoutineStatus status);
const char* ToString(RoutineStopReason reason);

/// The clocks the scheduler reads. The engine supplies them; tests supply a fake.
class IRoutineClock {
  public:
    virtual ~IRoutineClock() = default;
    /// Scaled game seconds at the start of the frame; stands still at time scale 0.
    virtual double GameTime() const = 0;
    /// Unscaled seconds; go on at time scale 0.
    virtual double RealTime() const = 0;
    /// Goes up by one after each frame's end-of-frame phase.
    virtual int FrameCount() const = 0;
};

/// A started routine as others see it: what it is doing and how it ended. Yield it to wait for its
/// end. Only a scheduler makes them.
class RoutineHandle {
  public:
    RoutineStatus Status() const { return _status; }
    /// Inside a step or waiting.
    bool IsRunning() const { return _status == RoutineStatus::Running || _status == RoutineStatus::Waiting; }
    /// What it waits for while Waiting.
    YieldKind WaitingOn() const { return _waitingOn; }
    /// None unless Stopped.
    RoutineStopReason StopReason() const { return _stopReason; }
    /// The host it was started on; reads null once destroyed, and Describe still names it.
    const Ref<Object>& Host() const { return _host; }

  private:
    friend class RoutineScheduler;
    explicit RoutineHandle(Object* host) : _host(host) {}

    RoutineStatus _status = RoutineStatus::Running;
    YieldKind _waitingOn = YieldKind::NextFrame;
    RoutineStopReason _stopReason = RoutineStopReason::None;
    Ref<Object> _host;
};

class RoutineScheduler {
  public:
    /// Whether a live host's object is active in the hierarchy.
    using HostActiveQuery = std::function<bool(const Object& host)>;

    explicit RoutineScheduler(const IRoutineClock& clock);
    /// Stops every routine (reason Shutdown) without resuming waiters.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Asked before a routine starts and before each step. Without one, every live host is active.
    void SetHostActiveQuery(HostActiveQuery query);

    /// Runs the routine's first step inside the call and returns its handle (already Finished when it
    /// never yields). A null, destroyed or inactive host or an empty routine logs an error and gives
    /// null, and the routine never runs.
    std::shared_ptr<RoutineHandle> StartCoroutine(Object* host, Routine routine);
    /// Null and ended routines are ignored. Called from the routine's own step, the step runs to its
    /// next yield and the routine ends there.
    void StopCoroutine(const std::shared_ptr<RoutineHandle>& routine);
    /// Stops every routine started on the host (reason Owner).
    void StopAllCoroutines(const Object* host);
    /// The host's object left active-in-hierarchy: its routines stop for good.
    void OnHostDeactivated(const Object* host);
    /// Called while the host is being destroyed; otherwise its routines stop before their next step.
    void OnHostDestroyed(const Object* host);
    /// Stops every routine (reason Shutdown) without resuming waiters: for tearing the world down.
    void StopAll();

    void RunRoutinePhase();
    void RunEndOfFramePhase();
    void RunFixedPhase();

    /// Routines started and not yet ended.
    std::size_t RunningCount() const { return _tasks.size(); }

  private:
    class Task;
    using TaskPtr = std::shared_ptr<Task>;

    void Step(const TaskPtr& task);
    void Advance(const TaskPtr& task);
    /// False when the routine goes on at once (it waits on one that has already ended).
    bool BeginWait(const TaskPtr& task, const YieldInstruction& yielded);
    bool WaitOver(Task& task) const;
    bool StopIfHostGone(Task& task);
    void RunPhase(std::vector<TaskPtr>& waiting, bool checkWaits);
    void StopHost(const Object* host, RoutineStopReason reason);
    void StopEvery(std::vector<TaskPtr>& tasks, RoutineStopReason reason);
    void End(Task& task, RoutineStatus status, RoutineStopReason reason);
    void Fail(Task& task, const std::string& what);
    /// Destroys an ended routine's frames and resumes its waiters (deferred while its step runs).
    void Complete(Task& task);
    bool HostActive(const Object& host) const;

    const IRoutineClock& _clock;
    HostActiveQuery _hostActive;
    std::vector<TaskPtr> _tasks;  ///< every routine not yet ended, in no particular order
    std::vector<TaskPtr> _frameWaits;
    std::vector<TaskPtr> _endOfFrameWaits;
    std::vector<TaskPtr> _fixedWaits;
    std::vector<TaskPtr> _processing;  ///< the list being run by the current phase
    bool _inPhase = false;
    bool _shuttingDown = false;
};

}  // namespace engine
