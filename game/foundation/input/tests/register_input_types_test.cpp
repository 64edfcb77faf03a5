// Scene data and logic graphs name the input, tween, sound-component and cursor types.

#include "game/foundation/input/register_input_types.h"

#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/sound/register_sound_types.h"
#include "game/foundation/tween/register_tween_types.h"
#include "game/foundation/tween/tween_service.h"
#include "qn-common/register_qn_common_types.h"
#include "tavik-common/core/UI/register_ui_cursor_types.h"
#include "testkit/test_world.h"

// Registers everything, then checks the registry from three sides: types can be found and created
// by name, a field can be looked up, and methods can be invoked on live objects.
TEST(RegisterInputTypes, SceneDataCanNameTheTypesTheirFieldsAndMethods) {
    testkit::TestWorld world;
    for (int twice = 0; twice < 2; ++twice) {  // a second call changes nothing and logs nothing
        RegisterInputTypes();
        RegisterTweenTypes();
        RegisterSoundTypes();
        QNCommon::RegisterQNCommonTypes();
        TavikCommon::RegisterUICursorTypes();
    }
    for (const char* name :
         {"InputService", "TouchBlocker", "ProxyTouchDriver", "NavTouchProxyDriver", "TweenService",
          "FloorTriggerAudio", "PanningObjectAudio", "QNCommon.QNCursor", "QNCommon.CursorRenderer",
          "QNCommon.SwapCursor", "QNCommon.CursorPref", "TavikCommon.UICursorSimulator",
          "TavikCommon.KeyboardCursorSimulator", "TavikCommon.DrawDebugCursor"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        // Stops the test at a missing name, as the next check reads through the pointer.
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->CanCreate());
    }

    // A scene may override the tap settings of its input service.
    const engine::TypeInfo* inputType = engine::TypeRegistry::Find("InputService");
    ASSERT_NE(inputType->FindField("touchInput"), nullptr);
    auto* input = world.Spawn<InputService>();
    // The invocation reports success as its result; the state read afterwards shows that the call
    // reached this very object.
    ASSERT_TRUE(inputType->Invoke("Disable", input, {}));
    EXPECT_FALSE(input->GetInputState());

    // A logic graph's call node gets a routine it can step by hand.
    world.log().ExpectError("The tween has no target");
    auto* tweens = world.Spawn<TweenService>();
    // The record names only the duration and gives no target, which leads to the error expected
    // above; the other two values are passed by position.
    const engine::Value arguments[] = {
        engine::Value(
            engine::RecordValue{engine::TypeRegistry::Find("TweenParameters"), {{"duration", 0.0f}}}),
        engine::Value(engine::Vector3(1.0f, 0.0f, 0.0f)), engine::Value(true)};
    const engine::InvokeResult result =
        engine::TypeRegistry::Find("TweenService")->Invoke("MoveTo", tweens, arguments);
    // A failed call prints its reason and stops the test before the value is read as a routine.
    ASSERT_TRUE(result) << result.error;
    // The call hands back a routine that the caller drives with MoveNext, which answers false once
    // nothing is left to do.
    const std::shared_ptr<engine::Routine> routine = result.value.AsRoutine();
    ASSERT_NE(routine, nullptr);
    EXPECT_FALSE(routine->MoveNext()) << "a tween without a target ends at once";
}
