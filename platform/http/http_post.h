#pragma once
// HttpPost: one multipart form POST in flight, driven without blocking. Poll() does whatever the
// transfer can do at once (no wait on the network) and says whether it has finished; the caller polls
// once a frame. The response is discarded unread and nothing is retried: callers that need to know
// read Succeeded() once it is done. Only http and https addresses are accepted; https checks the
// server's certificate.

#include <memory>
#include <string>

#include "platform/http/multipart_form.h"

namespace platform::http {

class HttpPost {
  public:
    /// Starts the request. An address that is empty or not http(s) gives a post that is already done
    /// and failed; so does a form libcurl refuses. Never blocks.
    static std::unique_ptr<HttpPost> Start(const std::string& url, const MultipartForm& form);

    ~HttpPost();
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;

    /// Advances the transfer without waiting; true once it has ended (completed or failed).
    bool Poll();
    bool Done() const { return _done; }
    /// True when the request was sent and an HTTP answer came back (any status).
    bool Succeeded() const { return _succeeded; }
    /// The answer's status code, 0 without one.
    long StatusCode() const { return _status; }

  private:
    HttpPost() = default;
    void Finish();

    struct Handles;
    std::unique_ptr<Handles> _handles;
    bool _done = false;
    bool _succeeded = false;
    long _status = 0;
};

}  // namespace platform::http
