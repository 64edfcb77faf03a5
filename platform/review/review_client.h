#pragma once
// ReviewClient: the app store's in-app review client, stood in for on this machine. The game asks for a
// review flow, which answers some frames later with a review-info result or an error, then launches the
// flow with that result, which ends some frames later. Both answers arrive on the main thread: an
// operation is polled once a frame (IsDone) and is done from the frame the script names onwards.
// Nothing is shown. Every request and launch is kept in order and counted, for tests and the host's
// report; Engine::Reset forgets them and the script.

#include <memory>
#include <string>
#include <vector>

namespace platform::review {

/// What the store hands back for a granted request; only meaningful to the launch.
struct ReviewInfo {
    int requestNumber = 0;  ///< 1 for the first request of the process, and so on
};

/// How the stand-in answers. A request's error is empty for a granted one.
struct ReviewScript {
    int requestFrames = 1;  ///< frames after the request until its answer
    int launchFrames = 1;   ///< frames after the launch until the flow ends
    std::string requestError;
};

/// An answer that arrives later. Poll IsDone once a frame.
class ReviewOperation {
  public:
    ReviewOperation(int readyFrame, std::string error, ReviewInfo info)
        : _readyFrame(readyFrame), _error(std::move(error)), _info(info) {}

    bool IsDone() const;
    /// Empty when none (or not yet done).
    const std::string& Error() const;
    bool HasError() const { return !Error().empty(); }
    /// The review info of a granted request; meaningless before IsDone or with an error.
    const ReviewInfo& Result() const { return _info; }

  private:
    int _readyFrame;
    std::string _error;
    ReviewInfo _info;
};

class ReviewClient {
  public:
    ReviewClient();

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    /// Launching with a result no request of this process gave is refused at once with an error.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    // Script and record (main thread).
    static void SetScript(ReviewScript script);
    static int ClientsMade();
    static int Requests();
    static int Launches();
    /// "request <n>[ error:<text>]" and "launch <request n>" in call order.
    static const std::vector<std::string>& Calls();
};

}  // namespace platform::review
