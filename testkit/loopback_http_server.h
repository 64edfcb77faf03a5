#pragma once
// A small HTTP server on the loopback interface for tests of code that posts forms. It binds
// 127.0.0.1 on a port the system picks, accepts on a thread of its own, reads one request per
// connection (a body sent with a length or in chunks), splits a multipart form by its boundary, keeps
// everything in memory and answers 200 with an empty body. Nothing received is ever used as a path.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

struct ReceivedPart {
    std::string name;
    std::string fileName;  ///< empty when the part had none
    std::string contentType;
    std::string data;
    bool hasFileName = false;
};

struct ReceivedRequest {
    std::string method;
    std::string target;                          ///< the request line's path (and query)
    std::map<std::string, std::string> headers;  ///< names in lower case
    std::string body;                            ///< after undoing any chunked encoding
    std::vector<ReceivedPart> parts;             ///< empty unless the body was a multipart form
    std::string Header(const std::string& lowerName) const;
};

class LoopbackHttpServer {
  public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return _port; }
    /// "http://127.0.0.1:<port>".
    std::string Address() const;
    std::vector<ReceivedRequest> Requests() const;
    /// Waits until at least count requests were read whole, or the timeout passes.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    /// A loopback port nothing listens on (bound, then closed), standing in for a dead server.
    static int ClosedPort();
    /// Splits a multipart/form-data body by its boundary; empty when it is not one.
    static std::vector<ReceivedPart> SplitMultipart(const std::string& contentType, const std::string& body);

  private:
    void Serve();
    void HandleConnection(int socket);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    mutable std::condition_variable _received;
    std::vector<ReceivedRequest> _requests;
    std::thread _thread;
};

}  // namespace testkit
