/*
 * Polls two outside effects once per frame and prints a line when something changed. The
 * screenshot file is watched through its write time and size, and its picture size is read from
 * the PNG header. Sharing requests are matched by id with a list of those already seen, so each
 * goes from requested to answered over several calls. AfterFrame therefore has to run every frame
 * for the delays to come out right.
 */
#include "app/photo_report.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/core/time.h"
#include "game/front-end/photo/capture_screenshot.h"
#include "platform/android-plugins/native_sharing_plugin.h"

namespace app {

void PhotoReport::AfterFrame() {
    // The frame just run; the count has moved on past it.
    const int frame = engine::Time::frameCount() - 1;
    ReportScreenshot(frame);
    AnswerRequests(frame);
}

std::pair<int, int> PhotoReport::PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A file shorter than 24 bytes fails this read, so a picture still being written gives 0 x 0.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return {0, 0};
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return {0, 0};
    // The IHDR chunk comes first: width and height big-endian at bytes 16 and 20.
    const auto word = [&](int at) {
        // The top byte is widened first because shifting 0x80 or more by 24 would overflow an int.
        // Bytes 00 00 07 80 give 7 * 256 + 128 = 1920.
        return static_cast<int>((static_cast<std::uint32_t>(header[at]) << 24) | (header[at + 1] << 16) |
                                (header[at + 2] << 8) | header[at + 3]);
    };
    return {word(16), word(20)};
}

void PhotoReport::ReportScreenshot(int frame) {
    const std::filesystem::path path =
        CaptureScreenshot::ScreenshotLocation(CaptureScreenshot::screenshotFileName);
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    // No file yet is the normal case, so an error ends the check quietly and keeps the last known
    // state.
    if (error) return;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return;
    // The first file found is reported even if it was there before the run.
    if (_fileSeen && written == _lastWrite && size == _lastSize) return;
    _fileSeen = true;
    _lastWrite = written;
    _lastSize = size;
    const auto [width, height] = PngSize(path);
    _sink("file written: frame " + std::to_string(frame) + " " + path.filename().string() + " (" +
          std::to_string(width) + " x " + std::to_string(height) + ")");
}

void PhotoReport::AnswerRequests(int frame) {
    using Plugin = platform::android_plugins::NativeSharingPlugin;
    for (const Plugin::Request& request : _sharing.OpenRequests()) {
        auto seen = std::find_if(_requests.begin(), _requests.end(),
                                 [&](const Seen& s) { return s.id == request.id; });
        const bool post = request.kind == Plugin::Kind::Post;
        const std::string what = (post ? "share " : "gallery save ") +
                                 std::filesystem::path(request.imagePath).filename().string();
        if (seen == _requests.end()) {
            _requests.push_back({request.id, frame});
            _sink("sharing: frame " + std::to_string(frame) + " " + what + " requested");
            continue;
        }
        // With a delay of 6, a request first seen at frame 100 is answered at frame 106.
        if (frame - seen->frame < kAnswerDelayFrames) continue;
        // A gallery save answers with the outcome of its copy; a share with the target picked.
        if (post) {
            _sharing.Release(request.id, true, kShareTarget);
        } else {
            _sharing.Release(request.id);
        }
        _sink("sharing: frame " + std::to_string(frame) + " " + what + " answered " +
              (post || request.defaultSuccess ? "success" : "failure"));
        // Dropping the record keeps the list to requests still waiting.
        _requests.erase(seen);
    }
}

}  // namespace app
