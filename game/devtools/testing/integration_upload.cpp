/*
 * Posts one CSV text to the host named by a text resource. UploadData goes through its checks in
 * order (build kind, host present, host well formed), and a failed one ends the routine before a
 * form is built or a request started. Once started, the routine polls the request and yields
 * between polls until it has completed.
 */
#include "game/devtools/testing/integration_upload.h"

#include <memory>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/io/application.h"
#include "game/devtools/timing/script_timer_uploader.h"
#include "platform/http/http_post.h"
#include "platform/http/multipart_form.h"
#include "tavik-common/core/Console/d.h"

std::string IntegrationUpload::GetJenkinsIP() {
    const auto* text = engine::Resources::Load<engine::TextAsset>(kServerResource);
    return text != nullptr ? text->text : std::string();
}

// The text is split at its first colon, so "ci:8080" gives the name "ci" and the port 8080, while
// "ci:80:1" leaves "80:1" as the port and fails on the second colon.
bool IntegrationUpload::IsValidHost(std::string_view host) {
    std::string_view name = host;
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
        name = host.substr(0, colon);
        const std::string_view port = host.substr(colon + 1);
        // At most five digits keep the value at 99999 or less, so the sum cannot overflow before
        // the range test.
        if (port.empty() || port.size() > 5) return false;
        long value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return false;
    }
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.front() == '-') return false;
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

engine::Routine IntegrationUpload::UploadData(std::string data, std::string name) {
    if (!engine::Application::IsDevelopmentBuild()) {
        D::Log("Test", "Uploads are sent from development builds only; nothing was sent");
        co_return;
    }
    const std::string host = GetJenkinsIP();
    // A build without the setting has nowhere to send to: the upload fails as an unreachable one would.
    if (host.empty()) co_return;
    if (!IsValidHost(host)) {
        D::Error("Test", "The JenkinsServer text is not a host or host:port; nothing was uploaded:", host);
        co_return;
    }
    platform::http::MultipartForm form =
        ScriptTimerUploader::MakeForm(kFolder, std::move(name) + ".csv", std::move(data));
    // The host is joined in unescaped, which is why IsValidHost must have passed first.
    std::unique_ptr<platform::http::HttpPost> post =
        platform::http::HttpPost::Start("http://" + host + "/index.php", form);
    while (!post->Poll()) co_yield nullptr;
}
