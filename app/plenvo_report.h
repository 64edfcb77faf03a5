#pragma once
// PlenvoReport: the subscription road as the host sees it, a line per change: the profile handler's
// sign-in (its player, when a profile read after the authentication found one) and sign-out, the cloud
// library's account, each access-button call and each telemetry event the simulated service received;
// the language of the text table in use; the attribution SDK's calls ("attribution:" lines); at the end,
// each signed-in player's stored language.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform::plenvo {
class SimulatedService;
}

namespace app {

class PlenvoReport {
  public:
    using Sink = std::function<void(const std::string&)>;
    PlenvoReport(Sink sink, const platform::plenvo::SimulatedService& service)
        : _sink(std::move(sink)), _service(service) {}

    void AfterFrame();
    /// The language each signed-in player has stored on the device ("PLENVO_LANGUAGE", -1 when none),
    /// with its name.
    void AtEnd();

  private:
    void ReportCalls(const char* method, int& seen, int frame);

    Sink _sink;
    const platform::plenvo::SimulatedService& _service;
    bool _signedIn = false;
    std::string _player;
    std::vector<std::string> _players;  ///< the stored player ids seen signed in, in order
    std::string _account;
    std::string _texts = "none";  ///< the language of the text table in use
    int _shown = 0;
    int _hidden = 0;
    std::size_t _events = 0;
    std::size_t _attributionSeen = 0;
};

}  // namespace app
