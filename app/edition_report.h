#pragma once
// EditionReport: the editions' entry screens for the host's report. A line per call the video player
// gets ("video: frame N play Lumora/16x9/16x9_Portrait.mp4"), the file named below the streaming assets;
// and, on an Android run, the simulated device the China login library sees: both platform apps
// installed, so that the login screen shows its two login buttons, and a line per call the game makes of
// the login library ("china: frame N Login(1)").

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace app {

class EditionReport {
  public:
    using Sink = std::function<void(const std::string&)>;
    EditionReport(Sink sink, bool android);
    ~EditionReport();
    EditionReport(const EditionReport&) = delete;
    EditionReport& operator=(const EditionReport&) = delete;

    void AfterFrame();

  private:
    void ReportLoginCalls(int frame);

    Sink _sink;
    void* _loginLibrary = nullptr;  ///< held open for the run, so the device's apps stay installed
    char* (*_takeCalls)() = nullptr;
    void (*_clearCalls)() = nullptr;
    std::size_t _videoCallsSeen = 0;
};

}  // namespace app
