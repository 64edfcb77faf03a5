#include "platform/http/http_post.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/http/digest.h"
#include "testkit/loopback_http_server.h"

namespace {

using namespace std::chrono_literals;
using platform::http::HttpPost;
using platform::http::MultipartForm;

// Polls as a frame loop would, with a bounded number of frames.
bool PollUntilDone(HttpPost& post, int frames = 5000) {
    // With the default 5000 frames and at least 1 ms of sleep after each unfinished poll, a stuck
    // transfer gives up after five seconds or somewhat more, so the test fails instead of hanging.
    for (int i = 0; i < frames; ++i) {
        if (post.Poll()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

TEST(HttpPostTest, PostsTheFormPartsInOrder) {
    testkit::LoopbackHttpServer server;
    MultipartForm form;
    std::string big(300'000, 'x');
    // The bytes C3 A9 are the UTF-8 form of é. They appear in both the file name and the data to
    // show that non-ASCII text arrives unchanged, and the empty field shows that a part without
    // data is still sent.
    form.AddField("action", "upload")
        .AddField("empty", "")
        .AddFile("file", "a,b,\n\xC3\xA9,1,\n", "r\xC3\xA9.csv", "text/csv");
    // A 300,000-byte part beside the empty one covers both extremes of size in a single request.
    form.AddFile("big", big, "big.bin", "application/octet-stream");
    auto post = HttpPost::Start(server.Address() + "/index.php", form);
    ASSERT_TRUE(PollUntilDone(*post));
    EXPECT_TRUE(post->Succeeded());
    EXPECT_EQ(post->StatusCode(), 200);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const testkit::ReceivedRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/index.php");
    EXPECT_TRUE(request.Header("content-type").starts_with("multipart/form-data; boundary="));
    ASSERT_EQ(request.parts.size(), 4u);
    EXPECT_EQ(request.parts[0].name, "action");
    EXPECT_EQ(request.parts[0].data, "upload");
    EXPECT_FALSE(request.parts[0].hasFileName);
    EXPECT_EQ(request.parts[1].name, "empty");
    EXPECT_EQ(request.parts[1].data, "");
    EXPECT_EQ(request.parts[2].name, "file");
    EXPECT_EQ(request.parts[2].fileName, "r\xC3\xA9.csv");
    EXPECT_EQ(request.parts[2].contentType, "text/csv");
    EXPECT_EQ(request.parts[2].data, "a,b,\n\xC3\xA9,1,\n");
    EXPECT_EQ(request.parts[3].data, big);
}

TEST(HttpPostTest, AddressesThatCannotBePostedToEndQuietly) {
    MultipartForm form;
    form.AddField("action", "upload");
    // The first three are turned away by the prefix check in Start and are done before the first
    // poll. The last passes that check and fails only when the connection to the closed port is
    // refused.
    const std::string addresses[] = {
        "",
        "ftp://127.0.0.1/index.php",
        "file:///etc/passwd",
        "http://127.0.0.1:" + std::to_string(testkit::LoopbackHttpServer::ClosedPort()) + "/index.php",
    };
    for (const std::string& address : addresses) {
        auto post = HttpPost::Start(address, form);
        EXPECT_TRUE(PollUntilDone(*post)) << address;
        EXPECT_FALSE(post->Succeeded()) << address;
        EXPECT_EQ(post->StatusCode(), 0) << address;
    }
}

// A server that takes the connection but never answers: every poll still returns at once.
TEST(HttpPostTest, PollingNeverWaitsForTheNetwork) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero from the initialiser, which asks the system to pick a free one;
    // getsockname below reads back the choice.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // There is no accept call. The kernel completes the connection from the listen queue, so the
    // client can connect and send, but no answer ever comes.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    MultipartForm form;
    form.AddFile("file", "data", "f.csv", "text/csv");
    auto post =
        HttpPost::Start("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/index.php", form);
    auto slowest = std::chrono::steady_clock::duration::zero();
    for (int frame = 0; frame < 50; ++frame) {
        auto before = std::chrono::steady_clock::now();
        // Without an answer, none of the 50 polls, spread over at least 100 ms, may report the
        // end.
        EXPECT_FALSE(post->Poll());
        slowest = std::max(slowest, std::chrono::steady_clock::now() - before);
        std::this_thread::sleep_for(2ms);
    }
    // The limit applies to the slowest single poll, not the total, so one blocking call is enough
    // to fail the test.
    EXPECT_LT(slowest, 50ms);
    post.reset();  // abandoning a post in flight is clean
    ::close(listener);
}

// The stand-in server itself: a form sent in chunks, split across the chunk borders, comes out whole.
TEST(LoopbackHttpServerTest, ReadsAChunkedMultipartBody) {
    testkit::LoopbackHttpServer server;
    // The file's data itself ends in a line break. Of the two breaks before the closing boundary
    // only the second belongs to the delimiter, hence the expected value of 1,2 followed by one
    // break.
    const std::string body =
        "--XyZ\r\nContent-Disposition: form-data; name=\"folder\"\r\n\r\nabc\r\n"
        "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"../../x.csv\"\r\n"
        "Content-Type: text/csv\r\n\r\n1,2\r\n\r\n--XyZ--\r\n";
    std::string request =
        "POST /index.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
        "Content-Type: multipart/form-data; boundary=XyZ\r\n\r\n";
    // Seven bytes a chunk makes the first one exactly the opening boundary line, while the longer
    // header lines are cut in several places. substr shortens the last chunk to what is left, and
    // the size line is taken from the actual length.
    for (size_t at = 0; at < body.size(); at += 7) {
        std::string chunk = body.substr(at, 7);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        request += size + chunk + "\r\n";
    }
    // A chunk of size zero marks the end of the body.
    request += "0\r\n\r\n";

    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(server.Port()));
    ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::send(socket, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    // The buffer starts zeroed and recv is given one byte less than its size, so the text stays
    // terminated for the conversion to std::string.
    char answer[256] = {};
    ASSERT_GT(::recv(socket, answer, sizeof answer - 1, 0), 0);
    ::close(socket);
    EXPECT_TRUE(std::string(answer).starts_with("HTTP/1.1 200"));

    // The parsed request is awaited before Requests() is indexed, so element 0 is known to exist.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    const testkit::ReceivedRequest received = server.Requests()[0];
    EXPECT_EQ(received.body, body);
    ASSERT_EQ(received.parts.size(), 2u);
    EXPECT_EQ(received.parts[0].name, "folder");
    EXPECT_EQ(received.parts[0].data, "abc");
    EXPECT_EQ(received.parts[1].fileName, "../../x.csv");  // kept as text, never used as a path
    EXPECT_EQ(received.parts[1].data, "1,2\r\n");
}

// The expected texts pin down the lower-case digits and their order within each byte as well as
// the hash.
TEST(DigestTest, Sha256OfKnownTexts) {
    EXPECT_EQ(platform::http::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(platform::http::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
