/*
 * Runs a form upload on libcurl's multi interface, so the caller's thread never waits for the
 * socket. Start checks the address, builds the mime body and attaches one easy handle to a multi
 * handle of its own; Poll then advances it, and Finish records the outcome and frees the handles.
 * A failure during setup gives a post that is already done, so callers can poll it like any other.
 */
#include "platform/http/http_post.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>

namespace platform::http {
namespace {

// The once_flag lets posts be started from several threads while the global setup still runs a
// single time.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHttpAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// The answer is not read: swallow it rather than let libcurl print it to standard output.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
    // Reporting the full size matters: libcurl takes a different count as a write error and ends
    // the transfer.
    return size * count;
}

}  // namespace

struct HttpPost::Handles {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;

    // The easy handle leaves the multi handle before either is cleaned up. The mime tree and
    // header list are freed after the easy handle that points to them. The null checks let a
    // half-built set from an early return in Start go the same way.
    ~Handles() {
        if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (mime != nullptr) curl_mime_free(mime);
        if (headers != nullptr) curl_slist_free_all(headers);
        if (multi != nullptr) curl_multi_cleanup(multi);
    }
};

std::unique_ptr<HttpPost> HttpPost::Start(const std::string& url, const MultipartForm& form) {
    std::unique_ptr<HttpPost> post(new HttpPost());
    if (!IsHttpAddress(url)) {
        post->_done = true;
        return post;
    }
    InitialiseCurlOnce();
    auto handles = std::make_unique<Handles>();
    handles->easy = curl_easy_init();
    handles->multi = curl_multi_init();
    if (handles->easy == nullptr || handles->multi == nullptr) {
        post->_done = true;
        return post;
    }
    CURL* easy = handles->easy;
    handles->mime = curl_mime_init(easy);
    for (const FormPart& part : form.Parts()) {
        curl_mimepart* field = curl_mime_addpart(handles->mime);
        // The explicit size lets a value contain zero bytes. The name, file name and content type
        // are passed as C strings, so those end at their first zero byte.
        bool ok = curl_mime_name(field, part.name.c_str()) == CURLE_OK &&
                  curl_mime_data(field, part.value.data(), part.value.size()) == CURLE_OK;
        if (ok && part.isFile) {
            ok = curl_mime_filename(field, part.fileName.c_str()) == CURLE_OK &&
                 curl_mime_type(field, part.contentType.c_str()) == CURLE_OK;
        }
        if (!ok) {
            post->_done = true;
            return post;
        }
    }
    // No "Expect: 100-continue" round trip: a server that ignores it would stall a large body.
    handles->headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, handles->mime);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handles->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &DiscardBody);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (curl_multi_add_handle(handles->multi, easy) != CURLM_OK) {
        post->_done = true;
        return post;
    }
    // Handed over only once setup has succeeded. Earlier exits leave _handles null with _done set,
    // and Poll tests _done before it touches the handles.
    post->_handles = std::move(handles);
    return post;
}

HttpPost::~HttpPost() = default;

bool HttpPost::Poll() {
    if (_done) return true;
    int running = 0;
    // curl_multi_perform does only the work that is ready now; it never waits for the socket.
    if (curl_multi_perform(_handles->multi, &running) != CURLM_OK) {
        Finish();
        return true;
    }
    if (running == 0) Finish();
    return _done;
}

void HttpPost::Finish() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_handles->multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == _handles->easy) {
            // CURLE_OK means the exchange completed, so a 404 answer also counts as success and
            // shows only in the status code.
            _succeeded = message->data.result == CURLE_OK;
            curl_easy_getinfo(_handles->easy, CURLINFO_RESPONSE_CODE, &_status);
        }
    }
    // The status has to be read before this, because the reset frees the easy handle it comes
    // from.
    _handles.reset();
    _done = true;
}

}  // namespace platform::http
