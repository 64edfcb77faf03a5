// The engine's routine scheduler and the Behaviour routine calls.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_hooks.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {
namespace {

class EngineClock final : public IRoutineClock {
  public:
    double GameTime() const override { return Time::timeAsDouble(); }
    double RealTime() const override { return Time::realtimeSinceStartupAsDouble(); }
    // Between frames the count already names the coming frame; a routine started there belongs to
    // the frame that just ended, so a next-frame wait resumes in the coming one.
    int FrameCount() const override { return Time::inFrame() ? Time::frameCount() : Time::frameCount() - 1; }
};

RoutineScheduler& MakeScheduler() {
    static EngineClock clock;
    static RoutineScheduler scheduler(clock);
    scheduler.SetHostActiveQuery([](const Object& host) {
        const auto* component = dynamic_cast<const Component*>(&host);
        return component == nullptr ||
               (component->gameObject() != nullptr && component->gameObject()->activeInHierarchy());
    });
    return scheduler;
}

}  // namespace

RoutineScheduler& Routines() {
    static RoutineScheduler& scheduler = MakeScheduler();
    return scheduler;
}

void RoutineHooks::OnHostDeactivated(Behaviour* host) {
    Routines().OnHostDeactivated(host);
}
void RoutineHooks::OnHostDestroyed(Behaviour* host) {
    Routines().OnHostDestroyed(host);
}

std::shared_ptr<RoutineHandle> Behaviour::StartCoroutine(Routine routine) {
    return Routines().StartCoroutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const std::shared_ptr<RoutineHandle>& handle) {
    Routines().StopCoroutine(handle);
}

void Behaviour::StopAllCoroutines() {
    Routines().StopAllCoroutines(this);
}

}  // namespace engine
