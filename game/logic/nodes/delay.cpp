#include "game/logic/nodes/delay.h"

#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/nodes/node_text.h"

namespace GameLogic {

void Delay::OnExecute() {
    _timeAtBegin = TaskNode::time();
    // Between frames the count already names the coming frame; the start belongs to the one before.
    _frameAtBegin = engine::Time::inFrame() ? engine::Time::frameCount() : engine::Time::frameCount() - 1;
}

void Delay::Tick() {
    if (status != Status::Running) return;
    if (timeUnits == TimeUnit::Frames) {
        if (static_cast<float>(engine::Time::frameCount() - _frameAtBegin) > time) Finish();
    } else if (TaskNode::time() - _timeAtBegin >= time) {
        Finish();
    }
}

std::string Delay::info() const {
    return "Delay " + NodeText::General(time) + " " + GetTimeUnitsString(timeUnits);
}

void Delay::RegisterType(engine::TypeBuilder<Delay>& builder) {
    builder.Field("time", &Delay::time).Field("timeUnits", &Delay::timeUnits);
}

}  // namespace GameLogic
