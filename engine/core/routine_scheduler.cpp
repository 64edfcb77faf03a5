/*
 * Runs started routines as Tasks, each a stack of a root routine and the nested ones it is inside.
 * StartCoroutine takes the first step at once; when a step yields a wait, BeginWait files the Task
 * under the phase that will resume it, or with the routine it waits for. RunPhase later steps the
 * filed Tasks whose wait is over. Ending has two halves: End sets the final status and takes the
 * Task off the running list, then Complete destroys its frames and resumes its waiters. A Task
 * that ends during its own step is completed only when that step has returned.
 */
#include "engine/core/routine_scheduler.h"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace engine {

const char* ToString(RoutineStatus status) {
    switch (status) {
        case RoutineStatus::Running:
            return "running";
        case RoutineStatus::Waiting:
            return "waiting";
        case RoutineStatus::Finished:
            return "finished";
        case RoutineStatus::Stopped:
            return "stopped";
        case RoutineStatus::Failed:
            return "failed";
    }
    return "?";
}

const char* ToString(RoutineStopReason reason) {
    switch (reason) {
        case RoutineStopReason::None:
            return "none";
        case RoutineStopReason::Owner:
            return "owner";
        case RoutineStopReason::HostDeactivated:
            return "host deactivated";
        case RoutineStopReason::HostDestroyed:
            return "host destroyed";
        case RoutineStopReason::Shutdown:
            return "shutdown";
    }
    return "?";
}

// A started routine: the root routine and the nested ones it is running, innermost last.
class RoutineScheduler::Task final : public RoutineHandle {
  public:
    Task(const RoutineScheduler* scheduler, Object* host, Routine routine)
        : RoutineHandle(host), root(std::move(routine)), owner(scheduler) {}

    // The routine to resume next. Nested routines sit behind pointers, so a reference from here
    // survives growth of the vector.
    Routine& Top() { return nested.empty() ? root : *nested.back(); }
    bool Ended() const { return !IsRunning(); }

    Routine root;
    std::vector<std::shared_ptr<Routine>> nested;
    std::vector<TaskPtr> waiters;    ///< routines waiting for this one to end
    // Tells Complete whether a waiter still waits for this routine; cleared when the waiter ends
    // or is resumed.
    const Task* awaiting = nullptr;  ///< the started routine this one waits for
    const RoutineScheduler* owner;
    std::size_t index = 0;  ///< position in the scheduler's list of running routines
    int waitFrame = 0;      ///< frame of the last yield
    double resumeAt = 0.0;  ///< for seconds waits, on the clock the wait reads
    // True while Step is running the body; Complete does nothing then, since a running frame must
    // not be destroyed.
    bool executing = false;
};

namespace {

// Runs fn; on an exception, says what it was.
template <class Fn>
bool CatchEscaping(Fn&& fn, std::string& what) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an exception of unknown type";
    }
    return false;
}

std::string HostLabel(const Ref<Object>& host) {
    return "'" + host.Describe() + "'";
}

}  // namespace

RoutineScheduler::RoutineScheduler(const IRoutineClock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    // Set first, so that destructors run by StopAll cannot start new routines here.
    _shuttingDown = true;
    StopAll();
}

void RoutineScheduler::SetHostActiveQuery(HostActiveQuery query) {
    _hostActive = std::move(query);
}

bool RoutineScheduler::HostActive(const Object& host) const {
    // With no query installed, every host counts as active.
    return !_hostActive || _hostActive(host);
}

// Returns null when the start is refused. Otherwise the first step has already run, so the
// returned handle may belong to a routine that has ended.
std::shared_ptr<RoutineHandle> RoutineScheduler::StartCoroutine(Object* host, Routine routine) {
    if (!IsAlive(host)) {
        Log::Error("StartCoroutine: the host is null or destroyed; the routine was not started");
        return nullptr;
    }
    if (_shuttingDown) {
        Log::Error("StartCoroutine on '" + host->name + "': the scheduler is shutting down", host);
        return nullptr;
    }
    if (!HostActive(*host)) {
        Log::Error("StartCoroutine on '" + host->name + "': the host's object is inactive; not started",
                   host);
        return nullptr;
    }
    if (!routine.Valid()) {
        Log::Error("StartCoroutine on '" + host->name + "': the routine is empty", host);
        return nullptr;
    }
    auto task = std::make_shared<Task>(this, host, std::move(routine));
    // Must equal the Task's position in _tasks, because End removes by index.
    task->index = _tasks.size();
    _tasks.push_back(task);
    Step(task);
    return task;
}

// Runs one step and cleans up after it. The caller's shared pointer keeps the Task alive even if
// the step takes it off the running list.
void RoutineScheduler::Step(const TaskPtr& task) {
    if (task->Ended() || StopIfHostGone(*task)) return;
    task->executing = true;
    task->_status = RoutineStatus::Running;
    std::string what;
    if (!CatchEscaping([&] { Advance(task); }, what)) Fail(*task, what);
    task->executing = false;
    // Covers a normal finish, a failure and a stop made from inside the step, whose own Complete
    // call returned early because executing was set.
    if (task->Ended()) Complete(*task);
}

// Steps the innermost routine until something really has to wait. If A yields B and B runs to its
// end without waiting, B is pushed, stepped and popped, and A goes on, all in this one call.
void RoutineScheduler::Advance(const TaskPtr& task) {
    for (;;) {
        Routine& top = task->Top();
        const bool more = top.MoveNext();
        if (task->Ended()) return;  // stopped from inside its own step
        if (!more) {
            if (task->nested.empty()) {
                End(*task, RoutineStatus::Finished, RoutineStopReason::None);
                return;
            }
            task->nested.pop_back();  // the caller goes on in this same step
            continue;
        }
        // MoveNext returned true, so the routine has a frame and the slot is not null.
        YieldInstruction& yielded = *top.CurrentSlot();
        if (yielded.Kind() == YieldKind::Nested) {
            // Taking the routine out leaves the Task as its holder, unless copies of the
            // instruction share it. When there is none to take, the yielding routine simply goes
            // on.
            if (auto inner = yielded.TakeNestedRoutine()) task->nested.push_back(std::move(inner));
            continue;
        }
        // False means the awaited routine had already ended, so the loop takes another step
        // instead of waiting.
        if (BeginWait(task, yielded)) return;
    }
}

// Files the Task under what it waits for and returns true, or returns false when there is nothing
// to wait for.
bool RoutineScheduler::BeginWait(const TaskPtr& task, const YieldInstruction& yielded) {
    Task& t = *task;
    YieldKind kind = yielded.Kind();
    t.waitFrame = _clock.FrameCount();
    switch (kind) {
        case YieldKind::Seconds:
        case YieldKind::SecondsRealtime: {
            double seconds = yielded.Seconds();
            if (std::isnan(seconds)) {
                Log::Error(
                    "Routine on " + HostLabel(t._host) + " waits NaN seconds; waiting one frame instead",
                    t._host.Get());
                seconds = 0.0;
            }
            // At game time 10, a wait of 0.5 ends at 10.5. A zero or negative wait is due at once,
            // but WaitOver still holds it until the next frame.
            t.resumeAt = (kind == YieldKind::Seconds ? _clock.GameTime() : _clock.RealTime()) + seconds;
            break;
        }
        case YieldKind::Until:
        case YieldKind::While:
            if (!yielded.Condition()) {
                Log::Error("Routine on " + HostLabel(t._host) + " yields " + ToString(kind) +
                               " without a condition; waiting one frame instead",
                           t._host.Get());
                // Changing the kind keeps WaitOver from calling an empty std::function, which
                // would throw.
                kind = YieldKind::NextFrame;
            }
            break;
        case YieldKind::Started: {
            // Not null here: YieldInstruction turns a null handle into NextFrame.
            auto* awaited = static_cast<Task*>(yielded.StartedRoutine().get());
            if (awaited->owner != this || awaited == &t) {
                Log::Error(
                    "Routine on " + HostLabel(t._host) +
                        " waits on itself or on another scheduler's routine; waiting one frame instead",
                    t._host.Get());
                kind = YieldKind::NextFrame;
                break;
            }
            if (awaited->Ended()) return false;
            t._status = RoutineStatus::Waiting;
            t._waitingOn = kind;
            t.awaiting = awaited;
            // Such a Task is in none of the phase lists; only Complete of the awaited routine
            // resumes it.
            awaited->waiters.push_back(task);
            return true;
        }
        default:
            break;
    }
    t._status = RoutineStatus::Waiting;
    t._waitingOn = kind;
    std::vector<TaskPtr>& list = kind == YieldKind::EndOfFrame    ? _endOfFrameWaits
                                 : kind == YieldKind::FixedUpdate ? _fixedWaits
                                                                  : _frameWaits;
    list.push_back(task);
    return true;
}

bool RoutineScheduler::WaitOver(Task& task) const {
    // Holds every wait to at least one frame: one begun in frame 7 is first looked at in frame 8,
    // even if its time or condition is already met.
    if (_clock.FrameCount() <= task.waitFrame) return false;
    switch (task._waitingOn) {
        case YieldKind::Seconds:
            return _clock.GameTime() >= task.resumeAt;
        case YieldKind::SecondsRealtime:
            return _clock.RealTime() >= task.resumeAt;
        // The condition stays in the waiting routine's last yield, which nothing changes until it resumes.
        case YieldKind::Until:
            return task.Top().Current().Condition()();
        case YieldKind::While:
            return !task.Top().Current().Condition()();
        default:
            return true;
    }
}

// Ends and completes the Task when its host is destroyed or inactive, and returns true so that the
// caller leaves it alone. This catches hosts for which no notice arrived.
bool RoutineScheduler::StopIfHostGone(Task& task) {
    const Object* host = task._host.Get();
    if (host != nullptr && HostActive(*host)) return false;
    End(task, RoutineStatus::Stopped,
        host == nullptr ? RoutineStopReason::HostDestroyed : RoutineStopReason::HostDeactivated);
    Complete(task);
    return true;
}

void RoutineScheduler::RunRoutinePhase() {
    RunPhase(_frameWaits, true);
}

void RoutineScheduler::RunEndOfFramePhase() {
    // Entries are not checked, since the arrival of the phase is itself what they wait for; the
    // same holds for the fixed phase.
    RunPhase(_endOfFrameWaits, false);
}

void RoutineScheduler::RunFixedPhase() {
    RunPhase(_fixedWaits, false);
}

void RoutineScheduler::RunPhase(std::vector<TaskPtr>& waiting, bool checkWaits) {
    // _processing is shared by all three phases, so a nested phase would disturb the list being
    // walked.
    if (_inPhase) {
        Log::Error("RoutineScheduler: a routine phase was run from inside another; ignored");
        return;
    }
    _inPhase = true;
    // Routines that begin waiting during the phase land in the emptied list, for the next phase.
    _processing.swap(waiting);
    for (TaskPtr& entry : _processing) {
        TaskPtr task = std::move(entry);
        // Stopping a routine does not search the wait lists; its stale entry is dropped here when
        // its turn comes.
        if (task->Ended() || StopIfHostGone(*task)) continue;
        if (checkWaits) {
            bool over = false;
            std::string what;
            if (!CatchEscaping([&] { over = WaitOver(*task); }, what)) {
                // The condition threw outside Step, so the cleanup Step would do is done here.
                Fail(*task, what);
                Complete(*task);
                continue;
            }
            if (!over) {
                // Goes back to the list for the next frame's check.
                waiting.push_back(std::move(task));
                continue;
            }
        }
        Step(task);
    }
    _processing.clear();
    _inPhase = false;
}

void RoutineScheduler::StopCoroutine(const std::shared_ptr<RoutineHandle>& routine) {
    if (routine == nullptr) return;
    auto task = std::static_pointer_cast<Task>(routine);
    if (task->owner != this) {
        Log::Error(
            "StopCoroutine: the routine on " + HostLabel(task->_host) + " belongs to another scheduler",
            task->_host.Get());
        return;
    }
    if (task->Ended()) return;
    // When a routine stops itself, this only marks it: the body runs on to its next yield or its
    // end, and Step then completes it.
    End(*task, RoutineStatus::Stopped, RoutineStopReason::Owner);
    Complete(*task);
}

void RoutineScheduler::StopAllCoroutines(const Object* host) {
    StopHost(host, RoutineStopReason::Owner);
}

void RoutineScheduler::OnHostDeactivated(const Object* host) {
    StopHost(host, RoutineStopReason::HostDeactivated);
}

void RoutineScheduler::OnHostDestroyed(const Object* host) {
    StopHost(host, RoutineStopReason::HostDestroyed);
}

void RoutineScheduler::StopAll() {
    // A copy, because End reorders _tasks while removing from it; it also keeps each Task alive
    // until it is completed.
    std::vector<TaskPtr> all = _tasks;
    StopEvery(all, RoutineStopReason::Shutdown);
}

void RoutineScheduler::StopHost(const Object* host, RoutineStopReason reason) {
    if (host == nullptr) return;
    // Matched by address alone, so a host being torn down is never read: a live host's address is
    // its own, and a routine whose host died at that address must stop anyway.
    std::vector<TaskPtr> matched;
    for (const TaskPtr& task : _tasks)
        if (task->_host.Raw() == host) matched.push_back(task);
    StopEvery(matched, reason);
}

void RoutineScheduler::StopEvery(std::vector<TaskPtr>& tasks, RoutineStopReason reason) {
    // All of them end before any completes, so none is resumed by another's end.
    for (const TaskPtr& task : tasks) End(*task, RoutineStatus::Stopped, reason);
    for (const TaskPtr& task : tasks) Complete(*task);
}

// Records the outcome and removes the Task from the running list, leaving frames and waiters to
// Complete. The first outcome stands: later calls change nothing. The caller must hold a pointer
// to the Task, since the list may have held the last other one.
void RoutineScheduler::End(Task& task, RoutineStatus status, RoutineStopReason reason) {
    if (task.Ended()) return;
    task._status = status;
    task._stopReason = reason;
    task.awaiting = nullptr;
    TaskPtr& last = _tasks.back();
    // Removal by swapping with the last entry: of four Tasks, ending index 1 moves the one at 3 to
    // 1. The index is written before the swap because afterwards the reference names the ended
    // Task.
    last->index = task.index;
    std::swap(_tasks[task.index], last);
    _tasks.pop_back();
}

void RoutineScheduler::Fail(Task& task, const std::string& what) {
    // If the body stopped its own routine and then threw, the error is still logged but the status
    // stays Stopped.
    Log::Error("Routine on " + HostLabel(task._host) + " was ended by an exception: " + what,
               task._host.Get());
    End(task, RoutineStatus::Failed, RoutineStopReason::None);
}

void RoutineScheduler::Complete(Task& task) {
    if (task.executing) return;
    {
        // Innermost first, as if the calls unwound; frames may run destructors that call back here.
        std::vector<std::shared_ptr<Routine>> nested = std::move(task.nested);
        // Moved into locals so that a destructor calling back into the scheduler finds the Task
        // already emptied.
        Routine root = std::move(task.root);
        while (!nested.empty()) nested.pop_back();
    }
    // Any kind of end wakes the waiters: finished, stopped or failed.
    std::vector<TaskPtr> waiters = std::move(task.waiters);
    for (const TaskPtr& waiter : waiters) {
        // Skips a waiter that was stopped in the meantime, for example by an earlier waiter's
        // step.
        if (waiter->awaiting != &task || waiter->Ended()) continue;
        waiter->awaiting = nullptr;
        // Resumes the waiter right here, within the call that ended this routine, not in a later
        // phase.
        Step(waiter);
    }
}

}  // namespace engine
