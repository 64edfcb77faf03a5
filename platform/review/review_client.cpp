/*
 * Plays the review flow by frame arithmetic alone: a request or launch builds an operation that
 * holds its outcome and ready frame from the start, and nothing is queued or ticked. Script,
 * counters and call log sit in one static state, so all clients share one request numbering.
 */
#include "platform/review/review_client.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace platform::review {

namespace {

struct State {
    ReviewScript script;
    int clients = 0;
    int requests = 0;
    int launches = 0;
    std::vector<std::string> calls;
};

State& S() {
    // The hook is added once, on first use. Its own S() call runs only at a reset, when this
    // initialiser has long finished.
    static State state = [] {
        engine::Engine::AddResetHook([] { S() = State(); });
        return State();
    }();
    return state;
}

const std::string& NoError() {
    static const std::string none;
    return none;
}

}  // namespace

bool ReviewOperation::IsDone() const {
    return engine::Time::frameCount() >= _readyFrame;
}

const std::string& ReviewOperation::Error() const {
    return IsDone() ? _error : NoError();
}

ReviewClient::ReviewClient() {
    ++S().clients;
}

std::shared_ptr<ReviewOperation> ReviewClient::RequestReviewFlow() {
    State& s = S();
    const int number = ++s.requests;
    std::string call = "request " + std::to_string(number);
    if (!s.script.requestError.empty()) call += " error:" + s.script.requestError;
    s.calls.push_back(std::move(call));
    // Asked at frame 10 with 1 frame scripted, it is done from frame 11; negative counts act as 0.
    // The error is copied, so a later SetScript leaves it alone.
    return std::make_shared<ReviewOperation>(engine::Time::frameCount() + std::max(0, s.script.requestFrames),
                                             s.script.requestError, ReviewInfo{number});
}

std::shared_ptr<ReviewOperation> ReviewClient::LaunchReviewFlow(const ReviewInfo& info) {
    State& s = S();
    // Counted and logged before the check, so refused launches show up too.
    ++s.launches;
    s.calls.push_back("launch " + std::to_string(info.requestNumber));
    if (info.requestNumber < 1 || info.requestNumber > s.requests) {
        return std::make_shared<ReviewOperation>(engine::Time::frameCount(), "invalid review info", info);
    }
    return std::make_shared<ReviewOperation>(engine::Time::frameCount() + std::max(0, s.script.launchFrames),
                                             std::string(), info);
}

void ReviewClient::SetScript(ReviewScript script) {
    S().script = std::move(script);
}

int ReviewClient::ClientsMade() {
    return S().clients;
}

int ReviewClient::Requests() {
    return S().requests;
}

int ReviewClient::Launches() {
    return S().launches;
}

const std::vector<std::string>& ReviewClient::Calls() {
    return S().calls;
}

}  // namespace platform::review
