// The method-call nodes: CallMethod's bound and by-name calls, its routines in play and in replays and
// its failures; TweenAction on the scene's tween service; ServiceAction's re-aim; StaticAction's calls
// and its stored method; and the display texts of the four kinds.

#include "game/logic/call_method.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/activation_batch.h"
#include "engine/core/object_search.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_file.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/registration.h"
#include "game/foundation/tween/register_tween_types.h"
#include "game/foundation/tween/tween_service.h"
#include "game/foundation/util/register_util_types.h"
#include "game/logic/service_action.h"
#include "game/logic/static_action.h"
#include "game/logic/tween_action.h"
#include "game/world/camera/register_camera_types.h"
#include "testkit/game/logic_scene.h"

namespace {

using GameLogic::CallMethod;
using GameLogic::ParameterValue;
using GameLogic::ServiceAction;
using GameLogic::StaticAction;
using GameLogic::TweenAction;
using Status = GameLogic::TaskNode::Status;

// Runs the four kinds of method-call node against a component that records its calls and counts
// its routine steps. CallScene registers the needed types, spawns one Bell and builds CallMethod
// nodes aimed at it; the other kinds are set up inside their tests. References, targets and
// arguments must be in place before Init, whose start step binds methods and re-aims service
// nodes. After that a test plays nodes through the scene's service and steps the world where a
// routine or tween needs frames. Static calls and GameStart::FASTFORWARD are shared beyond one
// scene, so they need resetting.
class Bell : public engine::Behaviour {
  public:
    std::vector<std::string> calls;
    int steps = 0;
    // Static because Announce and Hush have no instance to write to. It outlives each scene, so
    // CallScene's constructor empties it.
    inline static std::vector<std::string> staticCalls;

    void Ring() { calls.push_back("Ring"); }
    void Chime(int a, float b, bool c, std::string d) {
        // The cast drops the decimals, so 3.0f is recorded as "3".
        calls.push_back("Chime " + std::to_string(a) + " " + std::to_string(static_cast<int>(b)) +
                        (c ? " yes " : " no ") + d);
    }
    void Five(int a, int b, int c, int d, int e) {
        calls.push_back("Five " + std::to_string(a + b + c + d + e));
    }
    void Toll(Bell* other) {
        // A null Bell is recorded as "none"; a real one by the name of its object.
        calls.push_back("Toll " + (other != nullptr ? other->gameObject()->name : "none"));
    }
    void Strike(engine::GameObject* at) { calls.push_back("Strike " + (at != nullptr ? at->name : "none")); }
    /// Three yields: the body ends on the third frame after its start.
    engine::Routine Peal() {
        ++steps;
        co_yield nullptr;
        ++steps;
        co_yield nullptr;
        ++steps;
        co_yield nullptr;
        ++steps;
    }
    engine::Routine Linger() {
        ++steps;
        // Asks for a stretch of time instead of a frame, to show that the node waits by what the
        // routine yields and not by a fixed number of frames.
        co_yield engine::WaitForSeconds(1.0);
        ++steps;
    }
    // An ordinary function that returns an empty Routine, used for the failure of a routine method
    // that yields nothing to run.
    engine::Routine Silence() { return {}; }
    static void Announce(std::string text) { staticCalls.push_back("Announce " + text); }
    static void Hush() { staticCalls.push_back("Hush"); }
};

// Takes the type key apart from the value, so a test can give an argument a key its value does not
// supply, as the Toll case does with an empty value. The key of Bell is registered by CallScene,
// so build such arguments once a scene exists.
ParameterValue Argument(const char* key, const engine::Value& value, std::string name = "p") {
    ParameterValue argument(engine::TypeRegistry::Find(key), std::move(name));
    argument.SetValue(value);
    return argument;
}

struct CallScene : logictest::LogicScene {
    Bell* bell = nullptr;
    // Carries an object from a case's make to its afterInit, which destroys it.
    engine::GameObject* mark = nullptr;

    CallScene() {
        RegisterTweenTypes();
        RegisterUtilTypes();
        RegisterCameraTypes();  // the record slots of ParameterValue
        // Instance and static methods are registered through different calls, and StaticAction
        // depends on the difference: it refuses Ring and accepts Hush.
        RegisterComponent<Bell>("GameLogicCallTest.Bell", [](auto& t) {
            t.Method("Ring", &Bell::Ring)
                .Method("Chime", &Bell::Chime, {"a", "b", "c", "d"})
                .Method("Five", &Bell::Five, {"a", "b", "c", "d", "e"})
                .Method("Toll", &Bell::Toll, {"other"})
                .Method("Strike", &Bell::Strike, {"at"})
                .Method("Peal", &Bell::Peal)
                .Method("Linger", &Bell::Linger)
                .Method("Silence", &Bell::Silence)
                .StaticMethod("Announce", &Bell::Announce, {"text"})
                .StaticMethod("Hush", &Bell::Hush);
        });
        // Drops what an earlier test in the same process recorded.
        Bell::staticCalls.clear();
        bell = world.Spawn<Bell>("Bell");
    }

    // Sets the target object and the serialized component separately, though both lead to the same
    // Bell. Tests can then clear one and keep the other, and a missing target alone is enough to
    // make a play fail.
    CallMethod* Call(const std::string& method, std::vector<ParameterValue> arguments = {}) {
        auto* node = Add<CallMethod>("Call " + method);
        node->targetObject = bell->gameObject();
        node->methodSerializer.component = bell;
        node->methodSerializer.methodName = method;
        node->methodSerializer.methodParams = std::move(arguments);
        return node;
    }
};

}  // namespace

TEST(CallMethod, CallsOfUpToFourParametersGoThroughTheBoundCallableAndFiveByName) {
    CallScene s;
    CallMethod* ring = s.Call("Ring");
    CallMethod* chime =
        s.Call("Chime", {Argument("int32", engine::Value(2)), Argument("float", engine::Value(3.0f)),
                         Argument("bool", engine::Value(true)),
                         Argument("string", engine::Value(std::string("loud")))});
    std::vector<ParameterValue> five;
    for (int i = 1; i <= 5; ++i) five.push_back(Argument("int32", engine::Value(i)));
    CallMethod* fives = s.Call("Five", five);
    logictest::ProbeNode* after = s.Probe("After");
    logictest::Connect(chime, after);
    s.Init();
    // Init has already bound the callable for zero and for four parameters. With five it stays
    // empty, and the node has to look the method up by name.
    EXPECT_TRUE(ring->methodInvokeDelegate);
    EXPECT_TRUE(chime->methodInvokeDelegate);
    EXPECT_FALSE(fives->methodInvokeDelegate);

    // The bound callable never goes back to the name: a name changed after the start step is not read.
    chime->methodSerializer.methodName = "Renamed";
    // Each round records Ring, Chime and Five in that order, so entries 1 and 2 are the first
    // Chime and the first Five.
    for (int i = 0; i < 3; ++i) {
        s.service->PlayFromNode(ring);
        s.service->PlayFromNode(chime);
        s.service->PlayFromNode(fives);
    }
    EXPECT_EQ(chime->status, Status::Finish);
    EXPECT_EQ(after->begins, 3);  // finished within each call
    EXPECT_EQ(ring->lookUpCount(), 0);
    EXPECT_EQ(chime->lookUpCount(), 0);
    // One look-up per play for the method called by name, against none for the bound ones, even
    // after three plays.
    EXPECT_EQ(fives->lookUpCount(), 3);

    // A plain method runs in a replay exactly as in play.
    GameStart::FASTFORWARD = true;
    s.service->PlayFromNode(chime);
    GameStart::FASTFORWARD = false;
    EXPECT_EQ(chime->status, Status::Finish);
    // Three rounds of three calls make 9, and the replayed Chime is the tenth, at index 9.
    ASSERT_EQ(s.bell->calls.size(), 10u);
    EXPECT_EQ(s.bell->calls[1], "Chime 2 3 yes loud");
    EXPECT_EQ(s.bell->calls[2], "Five 15");
    EXPECT_EQ(s.bell->calls[9], "Chime 2 3 yes loud");
}

TEST(CallMethod, ARoutineHoldsTheNodeUntilItEndsAndIsCutShortInAReplay) {
    CallScene s;
    CallMethod* peal = s.Call("Peal");
    logictest::ProbeNode* after = s.Probe("After");
    logictest::Connect(peal, after);
    s.Init();
    s.service->PlayFromNode(peal);
    EXPECT_EQ(s.bell->steps, 1);
    // The start made step 1 and these frames make 2 and 3; the body then waits at its last yield,
    // so the node holds the graph back.
    s.world.Step(2);
    EXPECT_EQ(peal->status, Status::Running);
    EXPECT_EQ(after->begins, 0);
    s.world.Step();  // the third frame: the body runs off its end
    EXPECT_EQ(s.bell->steps, 4);
    EXPECT_EQ(peal->status, Status::Finish);

    s.world.Step();  // the service lets the finished node go
    // Reset so that the replay's steps are counted on their own.
    s.bell->steps = 0;
    GameStart::FASTFORWARD = true;
    // The line names the object, the registered type and the method, joined by colons.
    s.world.log().ExpectError("Startup CANT FAST_FORWARD INENUMERATOR Bell:GameLogicCallTest.Bell:Peal");
    s.service->PlayFromNode(peal);
    EXPECT_EQ(peal->status, Status::Finish);  // in the same call
    // The start step and one more; the routine still had work left, which is why the error was
    // expected.
    EXPECT_EQ(s.bell->steps, 2);
    GameStart::FASTFORWARD = false;
    s.world.Step(2);
    EXPECT_EQ(s.bell->steps, 4);  // the routine ran on, on the sequencer
}

TEST(CallMethod, TheWrapperWaitsAsLongAsTheRoutineAsks) {
    CallScene s;
    CallMethod* linger = s.Call("Linger");
    s.Init();
    s.service->PlayFromNode(linger);
    s.world.Step(50);  // 0.83 s
    EXPECT_EQ(linger->status, Status::Running);
    EXPECT_EQ(s.bell->steps, 1);
    // Together 65 frames, or about 1.08 s at 60 frames a second, which is past the one second
    // asked for.
    s.world.Step(15);
    EXPECT_EQ(linger->status, Status::Finish);
    EXPECT_EQ(s.bell->steps, 2);
}

TEST(CallMethod, FailuresEndInErrorWithOneLineAndCallNothing) {
    struct Case {
        const char* what;
        std::function<CallMethod*(CallScene&)> make;
        const char* expectedError;
        // Runs between Init and the play, for damage that must come after the start step. A
        // nullptr in the table makes an empty function, which the loop tests before calling.
        std::function<void(CallScene&)> afterInit;
    };
    const std::vector<Case> cases = {
        {"no target object",
         [](CallScene& s) {
             CallMethod* node = s.Call("Ring");
             // The serialized component still points at the Bell, so the missing target is the
             // sole cause of the failure.
             node->targetObject = nullptr;
             return node;
         },
         "no target object", nullptr},
        {"a routine method that returns none", [](CallScene& s) { return s.Call("Silence"); },
         "returned no routine", nullptr},
        {"an argument of the wrong kind",
         [](CallScene& s) {
             // The stored key fits the method, the object it names is no Bell.
             ParameterValue other = Argument("GameLogicCallTest.Bell", engine::Value());
             // Assigned to the field directly, past SetValue, to put an object without a Bell
             // under Bell's key.
             other.objectValue = s.world.Create("Not a bell");
             return s.Call("Toll", {other});
         },
         "Sequencer", nullptr},
        {"an argument destroyed since the start step",
         [](CallScene& s) {
             s.mark = s.world.Create("Mark");
             return s.Call("Strike", {Argument("engine.GameObject", engine::Value(s.mark))});
         },
         "names a destroyed object", [](CallScene& s) { engine::Object::DestroyImmediate(s.mark); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallScene s;
        CallMethod* node = c.make(s);
        logictest::ProbeNode* after = s.Probe("After");
        logictest::Connect(node, after);
        s.Init();
        if (c.afterInit) c.afterInit(s);
        // Announced only after Init, unlike in the test of references that cannot be upgraded:
        // these failures belong to the play, and the start step is expected to stay quiet.
        s.world.log().ExpectError(c.expectedError);
        s.service->PlayFromNode(node);
        EXPECT_EQ(node->status, Status::Error);
        EXPECT_EQ(after->begins, 1);  // an error counts as finished: the graph goes on
        // Exactly one line per failed play, with the method never entered.
        EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Sequencer"), 1);
        EXPECT_TRUE(s.bell->calls.empty());
    }
}

TEST(CallMethod, AReferenceThatCannotBeUpgradedIsReportedOnceAtTheStartStep) {
    CallScene s;
    // One stored argument against a method without parameters, so the name matches but the
    // signature does not.
    CallMethod* node = s.Call("Ring", {Argument("int32", engine::Value(1))});  // Ring takes no int
    s.world.log().ExpectError(
        "Sequencer Couldn't automatically upgrade CallMethod related to method name: Ring");
    s.Init();
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Couldn't automatically upgrade"), 1);
    EXPECT_NE(s.world.log().Count(engine::LogLevel::Error, "Main"), 0);  // with the node's graph
    // Both plays end in Error without adding a line. The count below is still the 1 from the start
    // step, so a broken reference does not fill the log each time it is played.
    for (int i = 0; i < 2; ++i) {
        s.service->PlayFromNode(node);
        EXPECT_EQ(node->status, Status::Error);
    }
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Sequencer"), 1);
    EXPECT_TRUE(s.bell->calls.empty());
}

TEST(TweenAction, CallsTheScenesTweenServiceAndWaitsForItsRoutine) {
    CallScene s;
    // Spawned before Init, because the start step looks the service up and stores it in the node.
    auto* tweens = s.world.Spawn<TweenService>("Tween Service");
    engine::GameObject* crate = s.world.Create("Crate");
    TweenParameters parameters;
    parameters.target = crate->transform();
    parameters.duration = 0.5f;
    // Makes three nodes with the same crate and tween, so that they differ only in how they are
    // played or in what is cleared afterwards.
    auto make = [&](const std::string& nodeName) {
        auto* node = s.Add<TweenAction>(nodeName);
        node->targetObject = crate;
        node->methodSerializer.component = s.bell;  // whatever was authored, the service is called
        node->methodSerializer.methodName = "MoveTo";
        ParameterValue tween(engine::TypeRegistry::Find("TweenParameters"), "parameters");
        // A tween's parameters go into their own field of the argument, not through SetValue. The
        // list below must follow the order of MoveTo's parameters.
        tween.tweenParameters = parameters;
        node->methodSerializer.methodParams = {
            tween, Argument("engine.Vector3", engine::Value(engine::Vector3{0, 4, 0})),
            Argument("bool", engine::Value(false))};
        return node;
    };
    TweenAction* move = make("Move");
    TweenAction* replayed = make("Replayed");
    TweenAction* untargeted = make("Untargeted");
    untargeted->targetObject = nullptr;
    s.Init();
    EXPECT_EQ(move->_tweenService.Get(), tweens);
    EXPECT_EQ(move->methodSerializer.component.Get(), tweens);

    s.service->PlayFromNode(move);
    // The tween lasts 0.5 s, or 30 frames at 60 a second: after 15 it is half way and the node
    // still runs, and after 35 it is over.
    s.world.Step(15);
    EXPECT_EQ(move->status, Status::Running);
    s.world.Step(20);
    EXPECT_EQ(move->status, Status::Finish);
    EXPECT_NEAR(crate->transform()->position().y, 4.0f, 1e-4f);

    // Back to the origin; otherwise the height of 4 left by the first tween would satisfy the
    // check on the replay.
    crate->transform()->SetPosition({0, 0, 0});
    GameStart::FASTFORWARD = true;
    s.service->PlayFromNode(replayed);
    GameStart::FASTFORWARD = false;
    EXPECT_EQ(replayed->status, Status::Finish);  // within its first step, silently
    // The crate is at its end position although no frame was stepped since the play.
    EXPECT_NEAR(crate->transform()->position().y, 4.0f, 1e-4f);

    s.world.log().ExpectError("no target object");
    s.service->PlayFromNode(untargeted);
    EXPECT_EQ(untargeted->status, Status::Error);
}

TEST(ServiceAction, CallsTheFirstInstanceOfTheClassWhicheverWasAuthored) {
    CallScene s;
    Bell* authored = s.world.Spawn<Bell>("Authored Bell");  // the scene's first Bell is s.bell
    auto* node = s.Add<ServiceAction>("Ring the service");
    node->targetObject = authored->gameObject();
    node->objComponent = authored;
    node->methodName = "Ring";
    s.Init();
    // The start step replaced both stored references, the component and its object, so the
    // authored Bell is no longer involved.
    EXPECT_EQ(node->objComponent.Get(), s.bell);
    EXPECT_EQ(node->targetObject.Get(), s.bell->gameObject());
    EXPECT_TRUE(node->isBound());
    s.service->PlayFromNode(node);
    EXPECT_EQ(node->status, Status::Finish);
    EXPECT_EQ(s.bell->calls, std::vector<std::string>{"Ring"});
    EXPECT_TRUE(authored->calls.empty());
    // The label is the registered class name and not the object's name, since the instance is
    // picked by class.
    EXPECT_EQ(node->info(), "GameLogicCallTest.Bell");
}

TEST(ServiceAction, WithNoInstanceInTheLoadedScenesTheRunEndsInError) {
    CallScene s;
    engine::GameObject* shelf = s.world.Create("Shelf");
    shelf->SetActive(false);  // an inactive object is not searched
    Bell* stored = shelf->AddComponent<Bell>();
    // The scene's own Bell must be inactive too, or the start step would find it and the call
    // would succeed.
    s.bell->gameObject()->SetActive(false);
    auto* node = s.Add<ServiceAction>("Ring nobody");
    node->targetObject = shelf;
    node->objComponent = stored;
    node->methodName = "Ring";
    s.Init();
    // The stored Bell is not kept as a fallback: when the search finds nothing, both references
    // are cleared, and the play fails for want of a target.
    EXPECT_FALSE(node->objComponent);
    EXPECT_FALSE(node->targetObject);
    s.world.log().ExpectError("no target object");
    s.service->PlayFromNode(node);
    EXPECT_EQ(node->status, Status::Error);
    EXPECT_TRUE(stored->calls.empty());
    EXPECT_EQ(node->info(), "ServiceAction");
}

TEST(StaticAction, CallsAStaticMethodWithNoInstanceAndErrsWithoutOne) {
    CallScene s;
    const engine::TypeInfo* bellType = engine::TypeRegistry::Find("GameLogicCallTest.Bell");
    // Stops the test here if the type is missing, as the pointer is used on the next lines.
    ASSERT_NE(bellType, nullptr);
    auto* hush = s.Add<StaticAction>("Hush");
    hush->targetMethod = bellType->FindMethod("Hush");
    auto* none = s.Add<StaticAction>("None");
    auto* instance = s.Add<StaticAction>("Instance");
    // Ring is found on the type but needs an instance, so the node must refuse it when it is
    // played.
    instance->targetMethod = bellType->FindMethod("Ring");
    s.Init();
    s.service->PlayFromNode(hush);
    EXPECT_EQ(hush->status, Status::Finish);
    EXPECT_EQ(Bell::staticCalls, std::vector<std::string>{"Hush"});

    s.world.log().ExpectError("no static method to call");
    s.service->PlayFromNode(none);
    EXPECT_EQ(none->status, Status::Error);
    s.world.log().ExpectError("not a public static method");
    s.service->PlayFromNode(instance);
    EXPECT_EQ(instance->status, Status::Error);
    EXPECT_TRUE(s.bell->calls.empty());
}

TEST(StaticAction, ANodeReadBackFromASceneCallsTheSameMethodWithItsStoredArguments) {
    CallScene s;
    // Serves only to produce the field text, so it stands outside the graph and is never played.
    auto* written = s.world.Spawn<StaticAction>("Announce");
    written->targetMethod = engine::TypeRegistry::Find("GameLogicCallTest.Bell")->FindMethod("Announce");
    written->methodParams = {Argument("string", engine::Value(std::string("dawn")), "text")};
    const std::string fields = engine::ObjectToJson(*written);
    // The method pointer is saved as a name, which reading must turn back into the same method.
    EXPECT_NE(fields.find("\"methodName\":\"Announce\""), std::string::npos) << fields;
    // Has to be gone before the search below, which could otherwise return this node instead of
    // the one read back.
    engine::Object::DestroyImmediate(written->gameObject());

    // The saved fields are themselves a JSON object and are spliced in as the value of "fields".
    // The closing text then ends the component, its list, the object, its list and the document.
    const std::string scene = R"({"objects": [{"ref": 1, "name": "Read back", "components": [
        {"type": "GameLogic.StaticAction", "ref": 2, "fields": )" +
                              fields + "}]}]}";
    {
        // The inner block ends the batch before the search for the new node.
        engine::ActivationBatch batch;
        ASSERT_TRUE(
            engine::SceneFiles::BuildFromText(*engine::SceneManager::SceneForNewObjects(), scene, "Test"));
    }
    auto* read = engine::FindObjectOfType<StaticAction>();
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->targetMethod, nullptr);
    EXPECT_EQ(read->targetMethod->Name(), "Announce");
    // Executed directly, since the node belongs to no graph and the method has no routine to wait
    // for.
    read->BeginExecute();
    EXPECT_EQ(read->status, Status::Finish);
    // The text shows that the stored argument came back along with the method.
    EXPECT_EQ(Bell::staticCalls, std::vector<std::string>{"Announce dawn"});
}

TEST(MethodCallNodes, DisplayTextsAndIcons) {
    CallScene s;
    const engine::TypeInfo* bellType = engine::TypeRegistry::Find("GameLogicCallTest.Bell");
    CallMethod* resolved = s.Call("Ring");
    CallMethod* untargeted = s.Call("Ring");
    // Keeps its component but has no target, so the label falls back to the node's name, "Call
    // Ring".
    untargeted->targetObject = nullptr;
    CallMethod* unnamed = s.Call("Unknown");
    // With neither a component nor a name left, the fixed label of the class is shown.
    unnamed->methodSerializer.component = nullptr;
    unnamed->name.clear();
    auto* tween = s.Add<TweenAction>("Lift");
    auto* unnamedTween = s.Add<TweenAction>("x");
    unnamedTween->name.clear();
    auto* service = s.Add<ServiceAction>("Service");
    service->targetObject = s.bell->gameObject();
    service->objComponent = s.bell;
    service->methodName = "Ring";
    auto* emptyService = s.Add<ServiceAction>("Empty");
    auto* statics = s.Add<StaticAction>("Static");
    statics->targetMethod = bellType->FindMethod("Hush");
    auto* emptyStatic = s.Add<StaticAction>("Empty static");
    s.world.log().ExpectError("Service is null!");  // no tween service in this scene
    // Must come before the rows are read, because the start step resolves the methods and service
    // references that some labels are made from.
    s.Init();

    struct Row {
        const GameLogic::Node* node;
        const char* info;
        const char* icon;
    };
    const Row rows[] = {
        {resolved, "Bell > Ring", "\xEF\x87\x89"},       {untargeted, "Call Ring", "\xEF\x87\x89"},
        {unnamed, "Call Method", "\xEF\x87\x89"},        {tween, "Lift", "\xEF\x87\x89"},
        {unnamedTween, "TweenAction", "\xEF\x87\x89"},   {service, "GameLogicCallTest.Bell", "\xEF\x80\x8D"},
        {emptyService, "ServiceAction", "\xEF\x80\x8D"}, {statics, "Bell::Hush", "\xEF\x85\xB8"},
        {emptyStatic, "StaticAction", "\xEF\x85\xB8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.info);
        EXPECT_EQ(row.node->info(), row.info);
        EXPECT_EQ(row.node->icon(), row.icon);
    }
}
