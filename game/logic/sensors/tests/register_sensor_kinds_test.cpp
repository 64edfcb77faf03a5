// Scene data reaches the character, volume and logic sensors by name: each kind under its full name with
// the fields a scene sets, the counter's call and the box kinds' queries; enumerations go by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "game/logic/sensors/child_ai_state_sensor.h"
#include "game/logic/sensors/proximity_sensor.h"
#include "game/logic/sensors/register_sensors_types.h"
#include "testkit/test_world.h"

TEST(RegisterSensorKinds, EveryKindItsSceneFieldsAndWhatSceneLogicCallsAreNamed) {
    testkit::TestWorld world;
    RegisterSensorsTypes();
    RegisterSensorsTypes();  // a second pass changes nothing and logs nothing
    // Each row lists the names as scene data spells them, so renaming a registered field or query
    // shows up here. VolumeDetector is the one row based on a plain Behaviour, since it serves a
    // sensor and is not one. StartSensor lists no fields, so its row checks only that the kind is
    // found and has the right base.
    const struct {
        const char* type;
        const char* base;
        std::vector<const char*> fields;
        std::vector<const char*> boolQueries;
    } cases[] = {
        {"GameLogic.AIWalkerCharacterInVolume",
         "GameLogic.Sensor",
         {"useSpecificCharacter", "walkerCharacter", "size", "_bounds", "_presentColor", "_notPresentColor"},
         {"AreConditionsMet"}},
        {"GameLogic.CharacterInVolumeSensor",
         "GameLogic.Sensor",
         {"character", "size", "_bounds", "_presentColor", "_notPresentColor"},
         {"AreConditionsMet"}},
        {"GameLogic.CharacterOnFaceSensor",
         "GameLogic.Sensor",
         {"overrideNavFaceHolder", "onlyForCharacter", "autoStopCharacter", "checkWithPosition", "tolerance",
          "requireCharacterNotMoving"},
         {}},
        {"GameLogic.CharacterOnNavSensor", "GameLogic.Sensor", {"transformToSearch"}, {}},
        {"GameLogic.ChildAIStateSensor", "GameLogic.Sensor", {"childCharacter", "followStatus"}, {}},
        {"GameLogic.CrowSensor", "GameLogic.Sensor", {"crow"}, {}},
        {"GameLogic.CumulativeSensor", "GameLogic.Sensor", {"minCountToTrigger"}, {}},
        {"GameLogic.MultiVolumeSensor", "GameLogic.Sensor", {"targetObjects"}, {}},
        {"GameLogic.VolumeDetector",
         "engine.Behaviour",
         {"targetObjects", "size", "allObjectsMustBeInBounds", "_bounds", "_presentColor",
          "_notPresentColor"},
         {}},
        {"GameLogic.ProximitySensor",
         "GameLogic.Sensor",
         {"A", "B", "tolerance", "time", "distanceCalculation"},
         {}},
        {"GameLogic.StartSensor", "GameLogic.Sensor", {}, {}},
        {"GameLogic.AndSensor", "GameLogic.Sensor", {"sensors"}, {}},
        {"GameLogic.OrSensor", "GameLogic.Sensor", {"sensors"}, {}},
        {"GameLogic.NotSensor", "GameLogic.Sensor", {"sensor"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
        // An assertion and not an expectation, because the lines below dereference the type. A
        // kind that is not found therefore ends the whole test, and the rows after it are not
        // looked at.
        ASSERT_NE(type, nullptr);
        // The base is looked up by name as well, so it has to be registered under the name given
        // in the row.
        EXPECT_TRUE(type->IsSubclassOf(*engine::TypeRegistry::Find(c.base)));
        // These checks carry on after a failure, so one run names each missing field of a kind;
        // the trace above adds which kind it was.
        for (const char* field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << field;
        for (const char* query : c.boolQueries) EXPECT_NE(type->FindBoolQuery(query), nullptr) << query;
    }
    // Methods are found through a different lookup than the bool queries in the table, and this is
    // the only one checked, so it stands outside the loop.
    EXPECT_NE(engine::TypeRegistry::Find("GameLogic.CumulativeSensor")->FindMethod("IncrementTrigger"),
              nullptr);
}

TEST(RegisterSensorKinds, EnumeratedFieldsGoToAndFromJsonByName) {
    testkit::TestWorld world;
    RegisterSensorsTypes();
    auto* child = world.Spawn<GameLogic::ChildAIStateSensor>("Child State");
    child->followStatus = AIChildFollowParentBehaviour::FollowStatus::Reuniting;
    auto* proximity = world.Spawn<GameLogic::ProximitySensor>("Proximity");
    proximity->distanceCalculation = GameLogic::ProximitySensor::DistanceCalculation::CameraSpace;
    proximity->time = 1.5f;

    const std::string childJson = child->ToJson();
    const std::string proximityJson = proximity->ToJson();
    // The text is searched for the quoted name because the copies below cannot prove it: an
    // enumeration written as a number could survive the round trip just as well.
    EXPECT_NE(childJson.find("\"Reuniting\""), std::string::npos) << childJson;
    EXPECT_NE(proximityJson.find("\"CameraSpace\""), std::string::npos) << proximityJson;

    // The text is read into a second sensor, so a value still held by the first cannot satisfy the
    // check.
    auto* childCopy = world.Spawn<GameLogic::ChildAIStateSensor>("Child Copy");
    childCopy->FromJson(childJson);
    EXPECT_EQ(childCopy->followStatus, AIChildFollowParentBehaviour::FollowStatus::Reuniting);
    auto* proximityCopy = world.Spawn<GameLogic::ProximitySensor>("Proximity Copy");
    proximityCopy->FromJson(proximityJson);
    EXPECT_EQ(proximityCopy->distanceCalculation,
              GameLogic::ProximitySensor::DistanceCalculation::CameraSpace);
    // An ordinary number travels along with the enumeration. 1.5 is exact in binary and short in
    // decimal, so plain equality is enough.
    EXPECT_EQ(proximityCopy->time, 1.5f);
}
