// Scene data and scene logic reach the triggers by name: every kind under its full name, the fields a
// scene sets, the operations method-call nodes call and the query condition nodes ask; and a sensor's
// fields go to and from JSON.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_services_types.h"
#include "game/foundation/services/registration.h"
#include "game/logic/base_trigger.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/sensor.h"
#include "game/logic/trigger.h"
#include "testkit/test_world.h"

namespace {

// A sensor with one plain field, so the JSON test below has a value to carry. The comparison is
// strict: the default 0 and exactly 90 leave the condition unmet, while the 120 used below meets
// it.
class AngleSensor : public GameLogic::Sensor {
  public:
    float angle = 0.0f;
    bool AreConditionsMet() override { return angle > 90.0f; }
};

}  // namespace

TEST(RegisterTriggerTypes, EveryKindItsSceneFieldsAndItsCallableOperationsAreNamed) {
    testkit::TestWorld world;
    RegisterServicesTypes();
    RegisterLogicTypes();
    RegisterLogicTypes();  // a second pass changes nothing and logs nothing
    const struct {
        const char* type;
        const char* base;
        std::vector<const char*> fields;
        std::vector<const char*> methods;
    } cases[] = {
        {"GameLogic.BaseTrigger",
         "StaticIDBehaviour",
         {"_id", "repeatTrigger", "triggerEnabled", "sensors"},
         {"ForceOnAction", "ForceOffAction", "EnableTrigger", "DisableTrigger", "IsTriggered"}},
        {"GameLogic.Trigger", "GameLogic.BaseTrigger", {"OnAction", "OffAction", "stopSequencerService"}, {}},
        {"GameLogic.SpamTrigger",
         "GameLogic.BaseTrigger",
         {"OnAction", "OffAction", "stopSequencerService"},
         {"DoubleDisabled", "ForceOnAction"}},
        {"GameLogic.EndLevelTrigger", "GameLogic.BaseTrigger", {"delayBeforeEnd"}, {}},
        {"GameLogic.UIButtonTrigger", "GameLogic.Trigger", {"OnAction"}, {"OnButtonPressed"}},
        {"GameLogic.WorldTapObject", "GameLogic.Trigger", {"OnAction", "repeatTrigger"}, {"DisableTrigger"}},
        {"GameLogic.FloorTriggerVisuals",
         "engine.Behaviour",
         {"indicatorRenderer", "buttonPlatform", "upMaterial", "downMaterial", "movingDownAnimation",
          "movingUpAnimation"},
         {}},
        {"GameLogic.CumulativeTrigger_DEPRECATED",
         "engine.Behaviour",
         {"triggerCountLimit", "bookmark"},
         {"IncrementTrigger"}},
        {"GameLogic.Sensor", "engine.Behaviour", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
        // ASSERT_NE leaves the whole test, not just this case, so neither the subclass check nor
        // the lookups below run on a null type. The trace names the case that stopped it.
        ASSERT_NE(type, nullptr);
        const engine::TypeInfo* base = engine::TypeRegistry::Find(c.base);
        ASSERT_NE(base, nullptr);
        EXPECT_TRUE(type->IsSubclassOf(*base));
        // Missing names do not stop the loop, so one run reports each absent field or method of
        // the type, with the name streamed after the check.
        for (const char* field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << field;
        for (const char* method : c.methods) EXPECT_NE(type->FindMethod(method), nullptr) << method;
    }
    // IsTriggered is listed above under BaseTrigger, yet is asked of Trigger here: a condition
    // node must reach the query through the derived type. The result of Find is used unchecked
    // because the loop has already asserted that Trigger is registered.
    EXPECT_NE(engine::TypeRegistry::Find("GameLogic.Trigger")->FindBoolQuery("IsTriggered"), nullptr);
    // The two nested types are looked up with different separators, '+' for State and '.' for
    // TriggerAction. Both spellings must be found exactly as written.
    EXPECT_NE(engine::TypeRegistry::Find("GameLogic.BaseTrigger+State"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Find("GameLogic.BaseTrigger.TriggerAction"), nullptr);
}

TEST(Sensor, ItsFieldsGoToAndFromJsonAndAMalformedTextChangesNothing) {
    testkit::TestWorld world;
    RegisterLogicTypes();
    // The name given here is the one the error expected further down must contain, and "angle" is
    // the key looked for in the JSON. Change them together.
    RegisterComponent<AngleSensor, GameLogic::Sensor>("GameLogicTest.AngleSensor",
                                                      [](auto& t) { t.Field("angle", &AngleSensor::angle); });
    auto* sensor = world.Spawn<AngleSensor>("Gauge");
    sensor->angle = 120.0f;
    const std::string json = sensor->ToJson();
    EXPECT_NE(json.find("\"angle\""), std::string::npos) << json;

    auto* copy = world.Spawn<AngleSensor>("Copy");
    copy->FromJson(json);
    // The copy was spawned with angle 0, so 120 can only have come from the JSON text.
    EXPECT_EQ(copy->angle, 120.0f);
    EXPECT_TRUE(copy->AreConditionsMet());

    world.log().ExpectError("cannot read GameLogicTest.AngleSensor");
    // The text breaks off before the value. The copy still holds 120, which differs from the
    // default 0, so both a partial read and a reset to defaults would show.
    copy->FromJson("{\"angle\": ");
    EXPECT_EQ(copy->angle, 120.0f);
}
