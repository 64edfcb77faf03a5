// The access-event listener: one subscription per process, each event fanned out to every receiver in
// the order they were added.

#include "tavik-common/plenvo/plenvo_event_listener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavik-common/plenvo/tests/plenvo_fixture.h"

namespace plenvotest {
namespace {

using Plenvo::Games::Player::Access::PlayerAccessEvent;
using TavikCommon::PlenvoGames::IPlenvoEventReceiver;
using TavikCommon::PlenvoGames::PlenvoEventListener;

// Receivers write into one shared journal held by reference, so the order of lines is the order of
// calls across them. The journal has to outlive them.
class Receiver : public IPlenvoEventReceiver {
  public:
    Receiver(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _journal(journal) {}
    void OnPlenvoUIVisible() override { _journal.push_back(_name + " visible"); }
    void OnPlenvoUIHidden() override { _journal.push_back(_name + " hidden"); }
    void OnPlayerAccessChanged(const PlayerAccessEvent& accessEvent) override {
        _journal.push_back(_name + " " + ToString(accessEvent.EventType()));
    }

  private:
    std::string _name;
    std::vector<std::string>& _journal;
};

using PlenvoEventListenerTest = PlenvoWorld;

TEST_F(PlenvoEventListenerTest, SubscribesOnceAndTellsEveryReceiverInOrder) {
    std::vector<std::string> journal;
    Receiver a("a", journal), b("b", journal);
    PlenvoEventListener& listener = PlenvoEventListener::Instance();
    listener.AddEventReceiver(&a);
    listener.AddEventReceiver(&b);
    // Adding a receiver again changes nothing: the list stays at two and a keeps its place ahead
    // of b.
    listener.AddEventReceiver(&a);
    EXPECT_EQ(listener.Receivers().size(), 2u);

    service->GrantAccessNow();
    listener.StartListening();
    // A second start must not subscribe again, or each event below would appear twice per
    // receiver.
    listener.StartListening();
    service->SendUiVisible();
    service->SendUiHidden();
    service->SwitchPlayer(kBo);
    world.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a visible", "b visible", "a hidden", "b hidden",
                                                 "a PlayerSwitched", "b PlayerSwitched"}));

    journal.clear();
    // Removal takes effect while listening goes on; b still hears the next event without a
    // restart.
    listener.RemoveEventReceiver(&a);
    service->LoseAccess();
    world.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"b AccessLost"}));
}

TEST_F(PlenvoEventListenerTest, TheNextProcessStartClearsTheInstanceAndListensAfresh) {
    std::vector<std::string> journal;
    Receiver a("a", journal), b("b", journal);
    PlenvoEventListener::Instance().AddEventReceiver(&a);
    PlenvoEventListener::Instance().StartListening();

    // Stands for a restart: the engine is restarted and Boot runs the start-up hooks again. The
    // listener is fetched anew afterwards, since a reference from before the restart may no longer
    // be the current instance.
    StartOtherDevice("restart");
    PlenvoEventListener& listener = PlenvoEventListener::Instance();
    EXPECT_TRUE(listener.Receivers().empty());
    EXPECT_FALSE(listener.Started());
    listener.AddEventReceiver(&b);
    listener.StartListening();
    service->SendUiVisible();
    world.Step(2);
    // Receiver a was added before the restart and hears nothing, although the object still exists.
    EXPECT_EQ(journal, (std::vector<std::string>{"b visible"}));
}

/// Takes itself off the list at the first event it hears, as the profile button does on a player switch.
class LeavingReceiver : public Receiver {
  public:
    using Receiver::Receiver;
    // The removal comes before the line is written, so the list shrinks while the listener is
    // still telling its receivers.
    void OnPlayerAccessChanged(const PlayerAccessEvent& accessEvent) override {
        PlenvoEventListener::Instance().RemoveEventReceiver(this);
        Receiver::OnPlayerAccessChanged(accessEvent);
    }
};

// Guards against walking the live list by index: once a leaves slot 0, b moves into it, and a loop
// going on to slot 1 would reach c and skip b.
TEST_F(PlenvoEventListenerTest, AReceiverLeavingMidFanOutDoesNotHideTheNextOne) {
    std::vector<std::string> journal;
    LeavingReceiver a("a", journal);
    Receiver b("b", journal), c("c", journal);
    PlenvoEventListener& listener = PlenvoEventListener::Instance();
    for (IPlenvoEventReceiver* r : std::initializer_list<IPlenvoEventReceiver*>{&a, &b, &c})
        listener.AddEventReceiver(r);
    service->GrantAccessNow();
    listener.StartListening();
    service->SwitchPlayer(kBo);
    world.Step(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a PlayerSwitched", "b PlayerSwitched", "c PlayerSwitched"}));
}

TEST_F(PlenvoEventListenerTest, StopListeningDropsTheSubscriptionsUntilTheNextStart) {
    std::vector<std::string> journal;
    Receiver a("a", journal);
    PlenvoEventListener& listener = PlenvoEventListener::Instance();
    listener.AddEventReceiver(&a);
    service->GrantAccessNow();
    listener.StartListening();
    // Stopping drops the subscriptions but keeps the receivers: a is not added again and still
    // hears the event after the second start.
    listener.StopListening();
    service->SendUiVisible();
    world.Step(2);
    EXPECT_TRUE(journal.empty());
    listener.StartListening();
    service->SendUiHidden();
    world.Step(2);
    // The visible event sent while stopped is lost, not held back for the next start.
    EXPECT_EQ(journal, (std::vector<std::string>{"a hidden"}));
}

}  // namespace
}  // namespace plenvotest
