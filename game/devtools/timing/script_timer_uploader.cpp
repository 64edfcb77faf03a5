/*
 * Turns a text into a multipart form and posts it from a routine that the caller steps. UploadData
 * gathers the folder, the file name and the form at the call, then hands the form to PostForm,
 * which sends it and polls until the transfer is done. The only state kept between calls is the
 * static host, which is read afresh for each address.
 */
#include "game/devtools/timing/script_timer_uploader.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "engine/math/clock.h"
#include "platform/http/digest.h"
#include "platform/http/http_post.h"
#include "platform/http/multipart_form.h"
#include "tavik-common/core/Console/d.h"

void ScriptTimerUploader::SetUploadHost(std::string host) {
    _host = std::move(host);
}

std::string ScriptTimerUploader::UPLOAD_ADDRESS() {
    // Trailing slashes are cut because kUploadPath brings its own: a host ending in ":8443/" gives
    // ":8443/index.php". The trimming works on a copy, so the setting stays as given. A host made
    // of slashes alone counts as none.
    std::string host = _host;
    if (host.empty()) {
        const char* fromEnvironment = std::getenv(kUploadHostVariable);
        if (fromEnvironment != nullptr) host = fromEnvironment;
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (host.empty()) return {};
    return host + std::string(kUploadPath);
}

std::string ScriptTimerUploader::DeviceFolder() {
    return platform::http::Sha256Hex(engine::Application::GetDeviceUniqueIdentifier());
}

std::string ScriptTimerUploader::UploadFileName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Without an active scene the file name starts directly with "--".
    std::string sceneName = scene != nullptr ? scene->name : std::string();
    // Day before month, month unpadded: the name the upload server's files have always had.
    return sceneName + "--" +
           engine::Clock::FormatTicks(engine::Clock::LocalNowTicks(), "yyyy-dd-M--HH-mm-ss") +
           "-PerfRecord.csv";
}

platform::http::MultipartForm ScriptTimerUploader::MakeForm(std::string_view folder, std::string fileName,
                                                            std::string data) {
    platform::http::MultipartForm form;
    // The name "file" is used twice: first for a plain text field, then for the file part itself.
    form.AddField("action", std::string(UPLOAD_ACTION))
        .AddField("file", "file")
        .AddField("folder", std::string(folder))
        .AddFile("file", std::move(data), std::move(fileName), std::string(FILE_FILTER));
    return form;
}

// The form is taken by value so that it lives in the coroutine's frame across the yields.
engine::Routine ScriptTimerUploader::PostForm(platform::http::MultipartForm form) {
    if (!engine::Application::IsDevelopmentBuild()) {
        D::Log("ScriptTimer", "Uploads are sent from development builds only; nothing was sent");
        co_return;
    }
    std::unique_ptr<platform::http::HttpPost> post = platform::http::HttpPost::Start(UPLOAD_ADDRESS(), form);
    while (!post->Poll()) co_yield nullptr;
}

engine::Routine ScriptTimerUploader::UploadData(std::string data) {
    return PostForm(MakeForm(DeviceFolder(), UploadFileName(), std::move(data)));
}
