#pragma once
// Triggers built by code for tests and benchmarks: a sensor that answers what it is told and counts
// what it is asked and told, and the logic scene with helpers to add sensors and read the firings the
// save service received.

#include <string>
#include <vector>

#include "game/logic/base_trigger.h"
#include "game/logic/save_service.h"
#include "game/logic/sensor.h"
#include "testkit/game/logic_scene.h"

namespace triggertest {

/// Answers `answer`; counts the asks and the firings it is told of. Asking allocates nothing.
class CountingSensor : public GameLogic::Sensor {
  public:
    bool answer = false;
    int asks = 0;
    int toldOn = 0;
    int toldOff = 0;

    bool AreConditionsMet() override {
        ++asks;
        return answer;
    }
    void TriggerOn() override { ++toldOn; }
    void TriggerOff() override { ++toldOff; }
};

struct TriggerScene : logictest::LogicScene {
    /// A sensor on its own object, listed last in the trigger's sensors.
    CountingSensor* AddSensor(GameLogic::BaseTrigger* trigger, bool answer) {
        auto* sensor = world.Spawn<CountingSensor>("Sensor " + std::to_string(trigger->sensors.size()));
        sensor->answer = answer;
        trigger->sensors.emplace_back(sensor);
        return sensor;
    }

    /// The save service's publications in order: "node <id>" for a node, "<id> On" / "<id> Off" for a
    /// trigger firing.
    std::vector<std::string> Published() const {
        std::vector<std::string> out;
        for (const GameLogic::SaveService::Publication& p : save->publications())
            out.push_back(
                p.node ? "node " + p.id
                       : p.id + (p.action == GameLogic::BaseTrigger::TriggerAction::On ? " On" : " Off"));
        return out;
    }
    /// The trigger firings alone.
    std::vector<std::string> Firings() const {
        std::vector<std::string> out;
        for (const std::string& line : Published())
            if (line.rfind("node ", 0) != 0) out.push_back(line);
        return out;
    }
};

}  // namespace triggertest
