#pragma once
// PhotoReport: photo mode's outside effects, a line per event for the host's report: the screenshot
// file each time it is written (with the picture's size, read from the file), and on Android each
// share or gallery request the sharing plugin receives. The host's device answers every request with
// success a few frames after it was made, as a player picking a target in the share sheet would; the
// report prints the answer.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::android_plugins {
class NativeSharingPlugin;
}  // namespace platform::android_plugins

namespace app {

class PhotoReport {
  public:
    using Sink = std::function<void(const std::string&)>;
    /// Frames between a request and the device's answer.
    static constexpr int kAnswerDelayFrames = 6;
    /// Where the answered share went, as the share sheet reports the target picked.
    static constexpr const char* kShareTarget = "com.example.mail";

    PhotoReport(Sink sink, platform::android_plugins::NativeSharingPlugin& sharing)
        : _sink(std::move(sink)), _sharing(sharing) {}

    void AfterFrame();

    /// Width and height of a PNG file from its header; {0, 0} when it is not one.
    static std::pair<int, int> PngSize(const std::filesystem::path& path);

  private:
    void ReportScreenshot(int frame);
    void AnswerRequests(int frame);

    struct Seen {
        std::uint64_t id = 0;
        int frame = 0;
    };

    Sink _sink;
    platform::android_plugins::NativeSharingPlugin& _sharing;
    std::filesystem::file_time_type _lastWrite{};
    std::uintmax_t _lastSize = 0;
    bool _fileSeen = false;
    std::vector<Seen> _requests;
};

}  // namespace app
