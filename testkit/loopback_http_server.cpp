/*
 * Accepts connections one at a time on a single thread, parses one request from each and stores it
 * for the test to fetch. HandleConnection gathers the bytes in one growing buffer, which ReadUntil
 * and ReadAtLeast extend while the parser moves through it by offsets. Finished requests cross to
 * the test's thread in _requests under _mutex, and _received wakes those who wait for them. The
 * destructor raises _stop and joins the thread before it closes the listener.
 */
#include "testkit/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace testkit {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    // The end also drops a carriage return: " a b \r" has begin 1 and end 3, which gives "a b".
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

int BindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("loopback server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back which one it gave.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("loopback server: bind failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Reads from the socket until `buffer` holds at least `wanted` bytes; false on end or error.
bool ReadAtLeast(int socket, std::string& buffer, size_t wanted) {
    // One recv may bring more than was wanted; the surplus stays in the buffer for the next
    // parsing step.
    char chunk[16384];
    while (buffer.size() < wanted) {
        ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        // Zero means the peer closed its side; a negative result also covers the receive timeout
        // set in Serve.
        if (got <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

// Reads until `marker` occurs at or after `from`; gives its position, npos on end or error.
size_t ReadUntil(int socket, std::string& buffer, const std::string& marker, size_t from) {
    for (;;) {
        size_t found = buffer.find(marker, from);
        if (found != std::string::npos) return found;
        // Asking for one byte more than is held waits for the next piece. The search then starts
        // at `from` again, so a marker split between two pieces is still found.
        if (!ReadAtLeast(socket, buffer, buffer.size() + 1)) return std::string::npos;
    }
}

// A header parameter such as name="file" (quotes optional).
std::string Parameter(const std::string& header, const std::string& key) {
    // The key is searched in a lower-case copy, but the value is cut from the original and keeps
    // its case. Lower keeps the length, so positions fit both. The key itself must be given in
    // lower case.
    std::string lower = Lower(header);
    size_t at = 0;
    // A hit counts only at the start of a word. In form-data; filename="a"; name="b" the key
    // "name" is first found inside "filename", after an 'e', and is passed over; the second hit
    // follows a space and gives b.
    while ((at = lower.find(key + "=", at)) != std::string::npos) {
        bool wordStart = at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ';
        if (!wordStart) {
            at += key.size();
            continue;
        }
        size_t begin = at + key.size() + 1;
        if (begin < header.size() && header[begin] == '"') {
            size_t end = header.find('"', begin + 1);
            return header.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
        }
        size_t end = header.find(';', begin);
        return Trim(header.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    }
    return {};
}

// Tells an empty value from an absent one, which Parameter returns alike as an empty string: a
// file field sent with filename="" still has a file name parameter.
bool HasParameter(const std::string& header, const std::string& key) {
    std::string lower = Lower(header);
    for (size_t at = 0; (at = lower.find(key + "=", at)) != std::string::npos; at += key.size()) {
        if (at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ') return true;
    }
    return false;
}

}  // namespace

// The lookup is exact and HandleConnection stores the names in lower case, so a name with capitals
// finds nothing. An absent header gives an empty string.
std::string ReceivedRequest::Header(const std::string& lowerName) const {
    auto found = headers.find(lowerName);
    return found == headers.end() ? std::string() : found->second;
}

LoopbackHttpServer::LoopbackHttpServer() {
    _listener = BindLoopback(_port);
    if (::listen(_listener, 8) != 0) {
        ::close(_listener);
        throw std::runtime_error("loopback server: listen failed");
    }
    // Started last, because the thread uses the listener at once. A client may connect even before
    // the thread runs: the connection waits in the listen backlog.
    _thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    _stop = true;
    // The join comes before the close, so the thread never polls a descriptor that is closed or
    // already reused. It can last until a connection in progress is finished.
    _thread.join();
    ::close(_listener);
}

std::string LoopbackHttpServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

std::vector<ReceivedRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

bool LoopbackHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_mutex);
    // The condition is tested before the first wait, so requests that came earlier count, and a
    // spurious wake-up does not end the wait.
    return _received.wait_for(lock, timeout, [&] { return _requests.size() >= count; });
}

int LoopbackHttpServer::ClosedPort() {
    int port = 0;
    int fd = BindLoopback(port);
    ::close(fd);
    return port;
}

void LoopbackHttpServer::Serve() {
    while (!_stop) {
        pollfd waiting{_listener, POLLIN, 0};
        // The wait ends after 20 ms so that _stop is looked at again; a plain blocking accept
        // would hold up the destructor until another client came.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        int socket = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        // Connections share this one thread, so a silent client is given up after 5 seconds
        // without data. The limit holds for each recv, not for the whole request.
        timeval limit{5, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        HandleConnection(socket);
        ::close(socket);
    }
}

void LoopbackHttpServer::HandleConnection(int socket) {
    std::string buffer;
    size_t headerEnd = ReadUntil(socket, buffer, "\r\n\r\n", 0);
    // Here and at the other early returns a request cut short is neither stored nor answered.
    if (headerEnd == std::string::npos) return;
    ReceivedRequest request;
    std::string head = buffer.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    size_t space = requestLine.find(' ');
    request.method = requestLine.substr(0, space);
    if (space != std::string::npos) {
        // For "POST /form HTTP/1.1" the spaces are at 4 and 10, so the target is the 5 characters
        // from 5, "/form". Without a second space it is the rest of the line.
        size_t second = requestLine.find(' ', space + 1);
        request.target =
            requestLine.substr(space + 1, second == std::string::npos ? second : second - space - 1);
    }
    // at stands on the line break before the next header line. A request without headers has no
    // such break and skips the loop; a repeated header keeps its last value.
    for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
        size_t begin = at + 2;
        size_t end = head.find("\r\n", begin);
        std::string line = head.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
        at = end;
    }

    size_t bodyStart = headerEnd + 4;
    // Chunked encoding is tested first, so a Content-Length sent along with it is ignored.
    if (Lower(request.Header("transfer-encoding")).find("chunked") != std::string::npos) {
        size_t at = bodyStart;
        for (;;) {
            size_t sizeEnd = ReadUntil(socket, buffer, "\r\n", at);
            if (sizeEnd == std::string::npos) return;
            // strtoul stops at the first character that is not a hex digit, so an extension after
            // the size is ignored: "1a;x" gives 26.
            size_t size = std::strtoul(buffer.substr(at, sizeEnd - at).c_str(), nullptr, 16);
            if (size == 0) break;  // trailers, if any, are not kept
            if (!ReadAtLeast(socket, buffer, sizeEnd + 2 + size + 2)) return;
            request.body.append(buffer, sizeEnd + 2, size);
            // Steps over the size line's break, the data and the data's own break. For
            // "5\r\nhello\r\n" read from 0, sizeEnd is 1, the data starts at 3 and the next size
            // line at 10.
            at = sizeEnd + 2 + size + 2;
        }
    } else {
        // Without the header the text is empty and strtoul gives 0, so the body is empty and
        // nothing more is read.
        size_t length = std::strtoul(request.Header("content-length").c_str(), nullptr, 10);
        if (!ReadAtLeast(socket, buffer, bodyStart + length)) return;
        request.body = buffer.substr(bodyStart, length);
    }
    request.parts = SplitMultipart(request.Header("content-type"), request.body);

    static const std::string kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(socket, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL);
    {
        // The answer has already gone out, so a client can hold its reply before the request is
        // stored; a test should call WaitForRequests before it looks at Requests.
        std::lock_guard lock(_mutex);
        _requests.push_back(std::move(request));
    }
    // All waiters are woken, as each may wait for a different count; the lock is already released,
    // so they need not block on it.
    _received.notify_all();
}

std::vector<ReceivedPart> LoopbackHttpServer::SplitMultipart(const std::string& contentType,
                                                             const std::string& body) {
    std::vector<ReceivedPart> parts;
    if (!Lower(contentType).starts_with("multipart/form-data")) return parts;
    std::string boundary = Parameter(contentType, "boundary");
    if (boundary.empty()) return parts;
    const std::string delimiter = "--" + boundary;
    // Text before the first delimiter is skipped. This search asks for no line break in front,
    // because the body may start with the delimiter.
    size_t at = body.find(delimiter);
    while (at != std::string::npos) {
        size_t afterDelimiter = at + delimiter.size();
        if (body.compare(afterDelimiter, 2, "--") == 0) break;  // the closing delimiter
        size_t headStart = afterDelimiter + 2;                  // past the line break
        size_t headEnd = body.find("\r\n\r\n", headStart);
        if (headEnd == std::string::npos) break;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the data. Blank lines inside the data do not end the
        // part.
        size_t next = body.find("\r\n" + delimiter, headEnd + 4);
        // A part with no delimiter after it is dropped; the parts found before it are still
        // returned.
        if (next == std::string::npos) break;
        ReceivedPart part;
        std::string head = body.substr(headStart, headEnd - headStart);
        for (size_t lineStart = 0; lineStart <= head.size();) {
            size_t lineEnd = head.find("\r\n", lineStart);
            std::string line = head.substr(
                lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = Lower(Trim(line.substr(0, colon)));
                std::string value = Trim(line.substr(colon + 1));
                if (name == "content-disposition") {
                    part.name = Parameter(value, "name");
                    part.hasFileName = HasParameter(value, "filename");
                    part.fileName = Parameter(value, "filename");
                } else if (name == "content-type") {
                    part.contentType = value;
                }
            }
            if (lineEnd == std::string::npos) break;
            lineStart = lineEnd + 2;
        }
        part.data = body.substr(headEnd + 4, next - headEnd - 4);
        parts.push_back(std::move(part));
        // next stands on the line break, so two further is the delimiter's first dash, where the
        // loop expects at to be.
        at = next + 2;
    }
    return parts;
}

}  // namespace testkit
