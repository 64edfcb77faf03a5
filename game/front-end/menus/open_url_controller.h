#pragma once
// OpenURLController: the menus' outside links. Each link operation reports the visit to analytics (the
// level name, the page's name and its address), then asks the system to open the address. The two
// cross-sell links do nothing while their address is empty; the others hand an empty address over as
// it is. The store link has no address in this edition, so it never opens anything.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ExternalURL;

class OpenURLController : public engine::Behaviour {
  public:
    static constexpr const char* PAGENAME_TWITTER = "Twitter";
    static constexpr const char* PAGENAME_FACEBOOK = "Facebook";
    static constexpr const char* PAGENAME_INSTAGRAM = "Instagram";
    static constexpr const char* PAGENAME_TUMBLR = "Tumblr";
    static constexpr const char* PAGENAME_MERCH = "Merch";
    static constexpr const char* PAGENAME_GAMESITE = "GameSite";
    static constexpr const char* PAGENAME_QN1 = "QN1CrossSell";
    static constexpr const char* PAGENAME_BRASKET_GAMES_STORE = "BrasketGamesStore";
    static constexpr const char* PAGENAME_PLAYINGFORPLANET = "PlayingForThePlanet";
    static constexpr const char* PAGENAME_CUSTOMER_SUPPORT = "CustomerSupport";
    static constexpr const char* LEVELNAME_DEFAULT = "[unknown]";

    /// Taken at start from the level map; the links say so and do nothing without it.
    engine::Ref<ExternalURL> _externalURL;

    void Start() override;

    void GoToFacebook();
    void GoToInstagram();
    void GoToTwitter();
    void GoToTumblr();
    void GoToMerch();
    void GoToPlayingForPlanet();
    void GoToGameSite();
    void GoToQN1CrossSell();
    /// Reports the first game's page name, as the first game's link does, so both read as one page.
    void GoToQN3CrossSell();
    void GoToCustomerSupport();
    void GoToBrasketGamesStore();

    /// Asks the system to open the address (browser or store).
    void GoToURL(std::string URL);
    /// The level name is the flow service's current level, "[unknown]" without a flow service.
    void PostVisitPageEvent(const std::string& pageName, const std::string& pageUrl);

    static void RegisterType(engine::TypeBuilder<OpenURLController>& builder);

  private:
    /// The link list, or null after an error line.
    const ExternalURL* Links();
    void Visit(const std::string& pageName, const std::string& pageUrl);
    void VisitUnlessEmpty(const std::string& pageName, const std::string& pageUrl);
};
