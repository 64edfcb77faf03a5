// The launcher and the profile switch on the simulated service: splash, sign-in, slot synchronisation,
// the wait for the service's interface and the first scene; a switch of player back to the first scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/editions/subscription/tests/subscription_road_fixture.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/text/text_language.h"

namespace subscriptiontest {
namespace {

// Compares whole lines and ignores position. Where order matters, the tests look at the front of
// the journal instead.
bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(SubscriptionRoad, TheLauncherFadesThenSignsInSynchronisesAndLoadsTheFirstSceneOnce) {
    Boot();
    OpenLauncherScene();
    // At 60 frames a second this is about 0.83 s, still inside the one-second hold.
    world.Step(50);
    EXPECT_FLOAT_EQ(splash->alpha(), 1.0f) << "the splash holds for a second";
    // Now 90 frames, about 1.5 s, which is halfway through the fade. The opacity must therefore
    // lie strictly between its two ends.
    world.Step(40);
    EXPECT_GT(splash->alpha(), 0.0f);
    EXPECT_LT(splash->alpha(), 1.0f);
    // The launcher adds its visibility callback when it asks for the sign-in, so an empty list
    // shows that it has not asked yet.
    EXPECT_EQ(handler->OnPlenvoUIVisibleState.Size(), 0u) << "nothing is asked before the fade ends";
    EXPECT_TRUE(journal.empty());

    PastSplash();
    EXPECT_FLOAT_EQ(splash->alpha(), 0.0f);
    EXPECT_EQ(handler->OnPlenvoUIVisibleState.Size(), 1u);
    SignInAnswers();
    // The slots are asked for inside the sign-in's completion, before the account notice that reads the
    // profile, starts analytics and applies the language.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "sync");
    EXPECT_TRUE(Has(journal, "session p1"));
    EXPECT_TRUE(Has(journal, "language es-419"));
    EXPECT_EQ(StoredLanguage("p1"), static_cast<int>(TextLanguage::SpanishLatam));
    EXPECT_EQ(FirstSceneLoads(), 0) << "the slots have not answered";

    // The launcher hands over inside the answer itself, before another frame has run. The scene
    // load follows in the next step.
    slots->Answer(ResultCode::Success);
    EXPECT_TRUE(launcher->handedOver()) << "the interface never showed: no wait";
    world.Step();
    EXPECT_EQ(FirstSceneLoads(), 1);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "Splash");
    EXPECT_EQ(handler->OnPlenvoUIVisibleState.Size(), 0u) << "the visibility callback is removed first";
    // The first Answer emptied the list of waiting callbacks, so this one reaches something only
    // if another synchronisation was asked for. The load count must stay at 1.
    slots->Answer(ResultCode::Success);
    world.Step(5);
    EXPECT_EQ(FirstSceneLoads(), 1);
}

// One way for the launcher's road to fail: either access is refused and the slots still succeed,
// or the sign-in works and the slots fail.
struct FailedStep {
    const char* name;
    bool refuseAccess;
    ResultCode syncResult;
};

class LauncherFailure : public SubscriptionRoad, public ::testing::WithParamInterface<FailedStep> {};

// Both failures have to end in the same place as success, with one load of the first scene. What
// differs is whether a player is signed in.
TEST_P(LauncherFailure, StillSynchronisesAndLoadsTheFirstScene) {
    const FailedStep& c = GetParam();
    world.log().AllowError("Player access refused");
    if (c.refuseAccess) {
        service->RefuseAccess();
        world.log().ExpectError("sign-in failed");
    } else {
        world.log().ExpectError("save slot synchronisation failed");
    }
    Boot();
    OpenLauncherScene();
    PastSplash();
    SignInAnswers();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "sync");
    slots->Answer(c.syncResult);
    world.Step();
    EXPECT_EQ(FirstSceneLoads(), 1);
    // Without an account the handler is told nothing: analytics and telemetry stay off.
    EXPECT_EQ(Has(journal, "session p1"), !c.refuseAccess);
    EXPECT_EQ(PlenvoProfileHandler::IsAuthenticated(), !c.refuseAccess);
}

INSTANTIATE_TEST_SUITE_P(Steps, LauncherFailure,
                         ::testing::Values(FailedStep{"SignInRefused", true, ResultCode::Success},
                                           FailedStep{"SynchronisationFailed", false, ResultCode::Failure}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SubscriptionRoad, TheServicesInterfaceHoldsTheLauncherUntilItHides) {
    // Shown while the slots synchronise, and shown during the splash, before the launcher listens.
    for (const bool duringSplash : {false, true}) {
        SCOPED_TRACE(duringSplash ? "shown during the splash" : "shown after the sign-in");
        // Both passes share one world and the load count runs on, so each pass compares with its
        // own starting value: 0 in the first, 1 in the second. Boot runs only in the first because
        // its services persist.
        const int before = FirstSceneLoads();
        if (before == 0) Boot();
        OpenLauncherScene();
        if (duringSplash) {
            // Half a second in, well before the sign-in is asked at about two seconds. The
            // launcher cannot have received this as a callback, so it has to find out the state by
            // itself.
            world.Step(30);
            handler->OnPlenvoUIVisible();
        }
        PastSplash();
        if (!duringSplash) handler->OnPlenvoUIVisible();
        SignInAnswers();
        EXPECT_TRUE(launcher->plenvoUiVisible());
        slots->Answer(ResultCode::Success);
        world.Step(10);
        EXPECT_EQ(FirstSceneLoads(), before) << "held while the interface is open";
        EXPECT_FALSE(launcher->handedOver());
        handler->OnPlenvoUIHidden();
        // Hiding does not hand over directly. The launcher checks the state once a frame, so the
        // change shows only after the next step.
        EXPECT_FALSE(launcher->handedOver());
        world.Step();
        EXPECT_TRUE(launcher->handedOver()) << "the first frame that finds it hidden";
        world.Step(2);
        EXPECT_EQ(FirstSceneLoads(), before + 1);
    }
}

/// Signed in as p1 and past the launcher, in a level scene with its UI host and input service.
class ProfileSwitch : public SubscriptionRoad {
  protected:
    // Walks the full launcher road once so that each switch test starts from a real signed-in
    // state with one first-scene load behind it. The level's objects are added after that load,
    // since it would have removed them.
    void SetUp() override {
        Boot();
        OpenLauncherScene();
        PastSplash();
        SignInAnswers();
        slots->Answer(ResultCode::Success);
        world.Step(2);
        ASSERT_EQ(FirstSceneLoads(), 1);
        // The level the first scene opened: its flow service, UI host and input.
        auto* flow = world.Spawn<GameFlowService>("GameFlowService");
        flow->levelMap = map;
        flow->enableStartSequence = false;  // the level's title card is not under test
        ui = AddUiHost();
        world.log().AllowError("No game camera");
        input = world.Spawn<InputService>("InputService");
        world.Step();
        // A marker for p1's progress: while L1 is unlocked, the progress in memory has not been
        // reset.
        progress->UnlockLevel(testkit::MakeAsset<SceneList>("L1"));
        // The sign-in already wrote a "sync" line. Without clearing it, the checks for the
        // switch's own synchronisation would mean nothing.
        journal.clear();
    }
    /// The simulated service hands the device to p2; the handler reports the switch.
    void SwitchToBrazil() {
        service->SwitchPlayer(kBrazil);
        world.Step(4);
    }
    UIService* ui = nullptr;
    InputService* input = nullptr;
};

// Follows one switch through its stages, checking at each that the next has not begun: fade, reset
// and slot request, answer, one further frame, then the load.
TEST_F(ProfileSwitch, FadesResetsSynchronisesAndLoadsTheFirstSceneAgainForTheNewPlayer) {
    // Taken as a starting value because boot and sign-in may have reset the library already. Only
    // the difference counts.
    const std::uint32_t resets = cloud->ResetCount();
    SwitchToBrazil();
    ASSERT_TRUE(Has(journal, "changed p2<p1"));
    EXPECT_TRUE(listener->switching());
    EXPECT_FALSE(input->GetInputState());
    EXPECT_TRUE(progress->DisableSaving);
    EXPECT_EQ(StoredLanguage("p2"), static_cast<int>(TextLanguage::BrazilianPortuguese));
    EXPECT_EQ(StoredLanguage("p1"), static_cast<int>(TextLanguage::SpanishLatam))
        << "each player keeps theirs";
    // Together with the four frames of the switch, roughly half of the 60-frame fade has passed.
    // The bounds are wide because the report arrives somewhere within those four frames.
    world.Step(30);
    EXPECT_GT(overlay->color.a, 0.2f);
    EXPECT_LT(overlay->color.a, 0.8f);
    EXPECT_EQ(cloud->ResetCount(), resets) << "nothing is reset before the screen is black";
    EXPECT_FALSE(Has(journal, "sync"));

    // At least 65 frames have now passed since the report, more than the fade needs, so the reset
    // and the slot request must have followed.
    world.Step(35);
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f);
    EXPECT_EQ(cloud->ResetCount(), resets + 1);
    EXPECT_TRUE(Has(journal, "sync"));
    EXPECT_TRUE(progress->IsSceneListUnlocked("L1")) << "the progress waits for the slots";
    // The wait for the slots has no time limit: without an answer the switch stays where it is,
    // and no second load happens.
    world.Step(5);
    EXPECT_EQ(FirstSceneLoads(), 1);

    // The completion runs inside Answer, so the progress is dropped before any frame passes.
    // Saving stays off until the coroutine itself resumes.
    slots->Answer(ResultCode::Success);
    EXPECT_FALSE(progress->IsSceneListUnlocked("L1")) << "the previous player's progress is dropped";
    EXPECT_TRUE(progress->DisableSaving);
    // In this frame the coroutine sees the answer and yields once more. The next step turns saving
    // on, and the one after that shows the load.
    world.Step();
    EXPECT_TRUE(progress->DisableSaving) << "one more frame first";
    world.Step();
    EXPECT_FALSE(progress->DisableSaving);
    world.Step();
    EXPECT_EQ(FirstSceneLoads(), 2);
    EXPECT_FALSE(progress->DisableSaving);
    EXPECT_FALSE(listener->switching());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "authenticated p2"), 1)
        << "the reset asks for no new sign-in";
}

TEST_F(ProfileSwitch, ASceneLoadDuringTheFadeEndsTheFadeAndTheSwitchStillFinishes) {
    world.log().ExpectError("the fade to black was cut short");
    SwitchToBrazil();
    // About a third of the way through the fade, so the load below takes the UI host away while
    // the overlay is still darkening.
    world.Step(20);
    engine::SceneManager::LoadScene("Elsewhere");
    world.Step();
    auto* flow = world.Spawn<GameFlowService>("GameFlowService");  // the scene that came in has its own
    flow->levelMap = map;
    flow->enableStartSequence = false;
    world.Step();
    EXPECT_EQ(UIService::Instance(), nullptr);
    EXPECT_TRUE(Has(journal, "sync")) << "the switch went on past the fade";
    // The slots fail as well, so the switch has to get past two failures in one run.
    slots->Answer(ResultCode::Failure);
    world.log().ExpectError("save slot synchronisation failed");
    world.Step(3);
    EXPECT_FALSE(progress->DisableSaving);
    // Loading "Elsewhere" is not counted, as only paths with the loading scene's name are. The
    // count goes from 1 to 2 through the switch alone.
    EXPECT_EQ(FirstSceneLoads(), 2);
}

TEST_F(ProfileSwitch, TheSameIdStartsNothingAndTheListenerLeavesTheHandlerWhenDestroyed) {
    listener->ProfileChanged("p1", "p1");
    // Longer than the one-second fade, so a switch started by mistake would have darkened the
    // overlay by now.
    world.Step(70);
    EXPECT_FALSE(listener->switching());
    EXPECT_FALSE(progress->DisableSaving);
    EXPECT_TRUE(input->GetInputState());
    EXPECT_EQ(overlay->color.a, 0.0f);

    // Bound by reference to the handler's own list, so the count after the destruction reads the
    // current state and not an earlier copy.
    const auto& receivers = handler->ProfileChangeReceivers();
    EXPECT_EQ(std::count(receivers.begin(), receivers.end(), listener), 1);
    engine::Object::Destroy(listener);
    world.Step();
    EXPECT_EQ(std::count(receivers.begin(), receivers.end(), listener), 0);
}

}  // namespace
}  // namespace subscriptiontest
