/*
 * After each frame, compares the level's triggers and services with what was noted before and
 * sends the sink a line for each difference. Growing records, such as tap answers and
 * publications, are followed by a count of entries read, and on-off states by a flag per object.
 * Lines come out grouped by kind, not in the order things happened within the frame. SceneChanged
 * has to run when the scene is replaced, since the counts and the object pointers used as keys
 * hold for one scene only.
 */
#include "app/trigger_report.h"

#include <cstdio>
#include <vector>

#include "app/sample/sample_switch.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "game/flow/level/game_flow_service.h"
#include "game/foundation/sound/floor_trigger_audio.h"
#include "game/logic/end_level_trigger.h"
#include "game/logic/save_service.h"

namespace app {

void TriggerReport::Emit(int frame, const std::string& text) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "frame %4d  ", frame);
    _sink(prefix + text);
}

// An old count higher than a new service's would hold back its first lines, and a new object at a
// reused address would inherit the old one's state.
void TriggerReport::SceneChanged() {
    _tapsSeen.clear();
    _publicationsSeen = 0;
    _soundOn.clear();
    _endTriggersFired.clear();
    _levelEndsSeen = 0;
}

void TriggerReport::AfterFrame() {
    // The frame just run; the count has moved on past it.
    const int frame = engine::Time::frameCount() - 1;

    std::vector<SampleSwitch*> switches;
    engine::FindObjectsOfType(switches);
    for (const SampleSwitch* sampleSwitch : switches) {
        // A switch not met before starts at 0, so its earlier answers are reported too; seen is a
        // reference, so the loop moves the stored count.
        std::size_t& seen = _tapsSeen[sampleSwitch];
        const std::vector<bool>& answers = sampleSwitch->tapAnswers();
        for (; seen < answers.size(); ++seen)
            Emit(frame,
                 sampleSwitch->gameObject()->name + (answers[seen] ? " tapped: fired" : " tapped: refused"));
    }

    if (const engine::Ref<GameLogic::SaveService> save = GameLogic::SaveService::IsValid()
                                                             ? GameLogic::SaveService::Instance()
                                                             : engine::Ref<GameLogic::SaveService>()) {
        const auto& publications = save->publications();
        for (; _publicationsSeen < publications.size(); ++_publicationsSeen) {
            const GameLogic::SaveService::Publication& publication = publications[_publicationsSeen];
            // Started nodes get no line here but still count as read.
            if (publication.node) continue;
            Emit(frame, "trigger " + publication.id + " fired " +
                            (publication.action == GameLogic::BaseTrigger::TriggerAction::On ? "On" : "Off"));
        }
    }

    // An end-level trigger publishes nothing when it fires: its own flag says so, and the flow service
    // counts the level ends it is asked for.
    std::vector<GameLogic::EndLevelTrigger*> ends;
    engine::FindObjectsOfType(ends);
    for (const GameLogic::EndLevelTrigger* end : ends) {
        // Latched: one line a trigger until SceneChanged, even if its own flag is cleared later.
        bool& fired = _endTriggersFired[end];
        if (fired || !end->hasBeenTriggered) continue;
        fired = true;
        char delay[16];
        std::snprintf(delay, sizeof delay, "%.2f", end->delayBeforeEnd);
        Emit(frame, "trigger " + end->Id() + " fired: the level ends in " + delay + " s");
    }
    if (const engine::Ref<GameFlowService> flow = GameFlowService::Instance()) {
        for (; _levelEndsSeen < flow->endLevelCalls(); ++_levelEndsSeen)
            Emit(frame, "level ended: " + flow->GetCurrentLevelName());
    }

    std::vector<FloorTriggerAudio*> sounds;
    engine::FindObjectsOfType(sounds);
    for (const FloorTriggerAudio* audio : sounds) {
        // A sound not met before counts as off, so one already on is reported at first sight. One
        // that goes on and off again within a frame leaves no line.
        bool& on = _soundOn[audio];
        if (audio->triggerActive() == on) continue;
        on = audio->triggerActive();
        const std::string& event = on ? audio->onEvent : audio->offEvent;
        if (!event.empty()) Emit(frame, audio->gameObject()->name + " sound " + event);
    }
}

}  // namespace app
