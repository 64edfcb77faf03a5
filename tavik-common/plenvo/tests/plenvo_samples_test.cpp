// The package's two samples: the login fades its splash and reads the first slot after synchronising;
// the profile-change listener is listed with the handler while it lives.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/routine_scheduler.h"
#include "engine/ui/canvas_group.h"
#include "tavik-common/plenvo/Samples/sample_plenvo_login.h"
#include "tavik-common/plenvo/Samples/sample_plenvo_profile_change_listener.h"
#include "tavik-common/plenvo/canvas_group_fader.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"
#include "tavik-common/plenvo/tests/plenvo_fixture.h"

namespace plenvotest {
namespace {

using TavikCommon::PlenvoGames::CanvasGroupFader;
using TavikCommon::PlenvoGames::PlenvoProfileHandler;
using TavikCommon::PlenvoGames::SamplePlenvoLogin;
using TavikCommon::PlenvoGames::SamplePlenvoProfileChangeListener;

using PlenvoSamplesTest = PlenvoWorld;

TEST_F(PlenvoSamplesTest, TheLoginFadesItsSplashAndReadsTheFirstSlotOnceTheSlotsAreSynchronised) {
    engine::GameObject* splash = world.Create("Splash");
    auto* group = splash->AddComponent<engine::CanvasGroup>();
    auto* fader = splash->AddComponent<CanvasGroupFader>();
    auto* login = world.Create("Login")->AddComponent<SamplePlenvoLogin>();
    login->_canvasGroupFader = engine::Ref<CanvasGroupFader>(fader);
    world.Step(60 * 3);  // the fade: one second held, one falling
    EXPECT_EQ(group->alpha(), 0.0f);

    // One device saves; the sample on another reads it back through its sign-in callback.
    SpawnLibrary();
    cloud->Authenticate(nullptr);
    world.Step(3);
    auto* slots = cloud->GetSaveSlots();
    ASSERT_TRUE(slots->Save(slots->SaveSlots()[0], BytesOf("level 3"), 0, nullptr, false));
    world.Step(8);
    StartOtherDevice("device2");
    SpawnLibrary();
    cloud->Authenticate(nullptr);
    world.Step(3);
    login = world.Create("Login")->AddComponent<SamplePlenvoLogin>();
    login->OnAuthenticated(ResultCode::Success, {});
    EXPECT_FALSE(login->FirstSlotData().has_value());
    world.Step(8);
    ASSERT_TRUE(login->FirstSlotData().has_value());
    EXPECT_EQ(*login->FirstSlotData(), BytesOf("level 3"));
}

TEST_F(PlenvoSamplesTest, TheProfileChangeListenerIsListedWhileItLives) {
    SpawnLibrary();
    auto* handler = world.Spawn<PlenvoProfileHandler>("Handler");
    auto* listener = world.Spawn<SamplePlenvoProfileChangeListener>("Listener");
    world.Step();
    const auto listed = [&] {
        const auto& receivers = handler->ProfileChangeReceivers();
        return std::count(receivers.begin(), receivers.end(), listener);
    };
    EXPECT_EQ(listed(), 1);
    cloud->Authenticate(nullptr);  // its operations are told and change nothing
    world.Step(3);
    EXPECT_TRUE(PlenvoProfileHandler::IsAuthenticated());
    engine::Object::Destroy(listener->gameObject());
    world.Step();
    EXPECT_EQ(listed(), 0);
}

}  // namespace
}  // namespace plenvotest
