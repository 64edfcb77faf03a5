/*
 * Implements the ownership and stepping of Routine, a move-only holder of one coroutine frame.
 * MoveNext resumes the body, whose yield stores an instruction in the promise, and Current then
 * reads it from there. Both the promise and the instruction live in the frame, so they go when the
 * Routine is destroyed.
 */
#include "engine/core/routine.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {

const char* ToString(YieldKind kind) {
    switch (kind) {
        case YieldKind::NextFrame:
            return "next frame";
        case YieldKind::Seconds:
            return "seconds";
        case YieldKind::SecondsRealtime:
            return "real seconds";
        case YieldKind::Until:
            return "until";
        case YieldKind::While:
            return "while";
        case YieldKind::EndOfFrame:
            return "end of frame";
        case YieldKind::FixedUpdate:
            return "fixed step";
        case YieldKind::Nested:
            return "nested routine";
        case YieldKind::Started:
            return "started routine";
    }
    return "?";
}

// The shared pointer keeps the instruction copyable although Routine itself can only be moved.
YieldInstruction::YieldInstruction(Routine&& nested)
    : _kind(YieldKind::Nested), _nested(std::make_shared<Routine>(std::move(nested))) {}

Routine::Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Destroying a suspended frame runs the destructors of the body's live locals. Without the
        // self check, the handle kept afterwards would name a freed frame.
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::MoveNext() {
    if (Done()) return false;
    promise_type& promise = _handle.promise();
    if (promise.stepping) {
        // Resuming a running coroutine is undefined; the outer step simply goes on.
        Log::Error("Routine::MoveNext was called from inside the routine's own step; ignored");
        return true;
    }
    promise.stepping = true;
    _handle.resume();
    promise.stepping = false;
    // The promise is still readable after the body ends because final_suspend suspends. The
    // exchange clears the exception, so it is thrown once; later calls return false.
    if (promise.exception) std::rethrow_exception(std::exchange(promise.exception, nullptr));
    return !_handle.done();
}

const YieldInstruction& Routine::Current() const {
    static const YieldInstruction kNone;
    return _handle ? _handle.promise().current : kNone;
}

}  // namespace engine
