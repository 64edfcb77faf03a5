#pragma once
// Routine: a resumable function (a C++20 coroutine) that yields wait instructions. It is stepped like
// an enumerator: MoveNext runs the body up to its next `co_yield` and says whether steps remain, and
// Current is what that yield asked for. RoutineScheduler is one caller; game code may step a routine
// by hand (a replay running everything to its end state does).
//
//     Routine Door::Open() {
//         _opening = true;                      // runs inside StartCoroutine
//         co_yield WaitForSeconds(0.5);
//         co_yield Slide(_panel);               // nested: part of this routine
//         co_yield WaitUntil([this] { return _latched; });
//     }
//
// The body returns with `co_return;` or by running off its end.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Routine;
class RoutineHandle;

/// What a routine waits for after a yield.
enum class YieldKind {
    NextFrame,        ///< the next frame's routine phase (after the per-frame callbacks)
    Seconds,          ///< scaled game seconds: never ends while the time scale is 0
    SecondsRealtime,  ///< real seconds: goes on at time scale 0
    Until,            ///< until the condition holds; first checked next frame, then once per frame
    While,            ///< while the condition holds; first checked next frame, then once per frame
    EndOfFrame,       ///< after rendering, this frame
    FixedUpdate,      ///< after the next fixed step
    Nested,           ///< a routine run as part of the yielding one; its first step runs at the yield
    Started,          ///< a separately started routine, until it ends
};

const char* ToString(YieldKind kind);

/// The value a routine yields. Copyable, so a routine that steps another by hand can pass on what
/// the other yields (a yielded nested routine is shared by the copies and runs once).
class YieldInstruction {
  public:
    /// Next frame.
    YieldInstruction() = default;
    /// Next frame: `co_yield nullptr;`.
    YieldInstruction(std::nullptr_t) {}
    /// Runs the routine as part of the yielding one. An empty routine is finished at once.
    YieldInstruction(Routine&& nested);
    /// Waits until the started routine ends (at once when it already has); null waits for the next frame.
    YieldInstruction(std::shared_ptr<RoutineHandle> started)
        : _kind(started != nullptr ? YieldKind::Started : YieldKind::NextFrame),
          _started(std::move(started)) {}

    YieldKind Kind() const { return _kind; }
    /// Seconds to wait, for Seconds and SecondsRealtime.
    double Seconds() const { return _seconds; }
    /// The condition of Until and While.
    const std::function<bool()>& Condition() const { return _condition; }
    /// Null once a scheduler has taken it over.
    const std::shared_ptr<Routine>& NestedRoutine() const { return _nested; }
    const std::shared_ptr<RoutineHandle>& StartedRoutine() const { return _started; }

    /// Moves the nested routine out, so that whoever runs it owns its frame alone.
    std::shared_ptr<Routine> TakeNestedRoutine() { return std::move(_nested); }

  private:
    friend YieldInstruction WaitForSeconds(double seconds);
    friend YieldInstruction WaitForSecondsRealtime(double seconds);
    friend YieldInstruction WaitUntil(std::function<bool()> condition);
    friend YieldInstruction WaitWhile(std::function<bool()> condition);
    friend YieldInstruction WaitForEndOfFrame();
    friend YieldInstruction WaitForFixedUpdate();

    YieldInstruction(YieldKind kind, double seconds, std::function<bool()> condition)
        : _kind(kind), _seconds(seconds), _condition(std::move(condition)) {}

    YieldKind _kind = YieldKind::NextFrame;
    double _seconds = 0.0;
    std::function<bool()> _condition;
    std::shared_ptr<Routine> _nested;
    std::shared_ptr<RoutineHandle> _started;
};

inline YieldInstruction WaitNextFrame() {
    return {};
}
/// Scaled game seconds; 0 or less waits one frame.
inline YieldInstruction WaitForSeconds(double seconds) {
    return {YieldKind::Seconds, seconds, {}};
}
inline YieldInstruction WaitForSecondsRealtime(double seconds) {
    return {YieldKind::SecondsRealtime, seconds, {}};
}
inline YieldInstruction WaitUntil(std::function<bool()> condition) {
    return {YieldKind::Until, 0.0, std::move(condition)};
}
inline YieldInstruction WaitWhile(std::function<bool()> condition) {
    return {YieldKind::While, 0.0, std::move(condition)};
}
inline YieldInstruction WaitForEndOfFrame() {
    return {YieldKind::EndOfFrame, 0.0, {}};
}
inline YieldInstruction WaitForFixedUpdate() {
    return {YieldKind::FixedUpdate, 0.0, {}};
}

/// The coroutine return type. Owns its frame (move-only; the frame goes with the object). An empty
/// Routine (default-constructed or moved from) has no steps.
class Routine {
  public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr exception;
        bool stepping = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(YieldInstruction instruction) noexcept {
            current = std::move(instruction);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Runs one step, up to the next yield; true while steps remain. An exception escaping the body
    /// is rethrown here, and the routine is done afterwards.
    bool MoveNext();
    /// What the last step yielded (next frame before the first step and for an empty routine).
    const YieldInstruction& Current() const;
    /// Finished, failed, or empty.
    bool Done() const { return !_handle || _handle.done(); }
    /// Holds a coroutine frame (finished or not).
    bool Valid() const { return static_cast<bool>(_handle); }

  private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    /// The last yield, writable; null for an empty routine.
    YieldInstruction* CurrentSlot() { return _handle ? &_handle.promise().current : nullptr; }

    std::coroutine_handle<promise_type> _handle;
};

}  // namespace engine
