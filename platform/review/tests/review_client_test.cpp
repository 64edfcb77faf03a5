/*
 * Drives ReviewClient through its scripted request and launch, one frame step at a time, with
 * TestWorld supplying the frames. A request must be answered before its result can be handed to a
 * launch. The script, the call list and the counters are static on ReviewClient, so the tests
 * check exact totals for a single client.
 */
#include "platform/review/review_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "testkit/test_world.h"

namespace platform::review {
namespace {

using Calls = std::vector<std::string>;

TEST(ReviewClient, AGrantedRequestAnswersLaterAndItsLaunchEndsLaterInOrder) {
    testkit::TestWorld world;
    ReviewClient::SetScript({.requestFrames = 2, .launchFrames = 3, .requestError = ""});
    ReviewClient client;
    auto request = client.RequestReviewFlow();
    // With requestFrames at 2, the first step leaves the request pending and the second answers
    // it.
    world.Step();
    EXPECT_FALSE(request->IsDone());
    world.Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->HasError());

    auto launch = client.LaunchReviewFlow(request->Result());
    // The three launch frames count from the launch call, so two steps are not enough and the
    // third ends it.
    world.Step(2);
    EXPECT_FALSE(launch->IsDone());
    world.Step();
    EXPECT_TRUE(launch->IsDone());
    EXPECT_FALSE(launch->HasError());
    EXPECT_EQ(ReviewClient::Calls(), (Calls{"request 1", "launch 1"}));
    EXPECT_EQ(ReviewClient::Requests(), 1);
    EXPECT_EQ(ReviewClient::Launches(), 1);
    EXPECT_EQ(ReviewClient::ClientsMade(), 1);
}

TEST(ReviewClient, AScriptedErrorIsSeenOnlyOnceTheAnswerArrivesAndResetForgetsAll) {
    testkit::TestWorld world;
    ReviewClient::SetScript({.requestFrames = 1, .launchFrames = 1, .requestError = "no store"});
    ReviewClient client;
    auto request = client.RequestReviewFlow();
    EXPECT_FALSE(request->HasError());  // not answered yet
    world.Step();
    EXPECT_EQ(request->Error(), "no store");
    EXPECT_EQ(ReviewClient::Calls(), (Calls{"request 1 error:no store"}));

    // A result no request gave is refused at once.
    auto launch = client.LaunchReviewFlow(ReviewInfo{7});
    EXPECT_TRUE(launch->IsDone());
    EXPECT_TRUE(launch->HasError());

    // The client object is still alive here; only the static record goes back to zero.
    engine::Engine::Reset();
    EXPECT_TRUE(ReviewClient::Calls().empty());
    EXPECT_EQ(ReviewClient::Requests(), 0);
    EXPECT_EQ(ReviewClient::ClientsMade(), 0);
}

}  // namespace
}  // namespace platform::review
