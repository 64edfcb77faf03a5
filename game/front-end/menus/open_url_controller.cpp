/*
 * Opens the menus' outside links and reports each visit. Start copies the link list from the flow
 * service's level map, and each link operation fetches it through Links, then passes its page name
 * and one address to Visit or VisitUnlessEmpty. Visit posts the analytics event and then opens the
 * address. Without a link list a link operation ends after the error line, with no event and
 * nothing opened.
 */
#include "game/front-end/menus/open_url_controller.h"

#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/reflect/type_builder.h"
#include "game/editions/analytics/events/visit_page_event.h"
#include "game/flow/level/game_flow_service.h"
#include "game/front-end/menus/external_url.h"
#include "tavik-common/core/Console/d.h"

// The list is copied once, so a level map set later is not picked up. Without a flow service or a
// level map, _externalURL keeps the value it already had, which may come from its registered
// field.
void OpenURLController::Start() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (flow && flow->levelMap) _externalURL = flow->levelMap->externalURL;
}

const ExternalURL* OpenURLController::Links() {
    const ExternalURL* links = _externalURL.Get();
    if (links == nullptr)
        D::Error("OpenURLController",
                 "No link list: give the level map an ExternalURL asset (externalURL) in this scene.",
                 gameObject());
    return links;
}

// Called directly, by its registered name, this opens the address without posting a visit event;
// the link operations post theirs in Visit.
void OpenURLController::GoToURL(std::string URL) {
    engine::Application::OpenURL(URL);
}

void OpenURLController::PostVisitPageEvent(const std::string& pageName, const std::string& pageUrl) {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const std::string levelName = flow ? flow->GetCurrentLevelName() : std::string(LEVELNAME_DEFAULT);
    VisitPageEvent(levelName, pageName, pageUrl).PostEvent();
}

// The event goes out first, because opening an address can send the game to the background.
void OpenURLController::Visit(const std::string& pageName, const std::string& pageUrl) {
    PostVisitPageEvent(pageName, pageUrl);
    GoToURL(pageUrl);
}

// An empty address stops the event as well as the opening, so a link that leads nowhere is not
// counted as a visit.
void OpenURLController::VisitUnlessEmpty(const std::string& pageName, const std::string& pageUrl) {
    if (!pageUrl.empty()) Visit(pageName, pageUrl);
}

void OpenURLController::GoToFacebook() {
    if (const ExternalURL* links = Links()) Visit(PAGENAME_FACEBOOK, links->facebook);
}

void OpenURLController::GoToInstagram() {
    if (const ExternalURL* links = Links()) Visit(PAGENAME_INSTAGRAM, links->instagram);
}

void OpenURLController::GoToTwitter() {
    if (const ExternalURL* links = Links()) Visit(PAGENAME_TWITTER, links->twitter);
}

void OpenURLController::GoToTumblr() {
    if (const ExternalURL* links = Links()) Visit(PAGENAME_TUMBLR, links->tumblr);
}

void OpenURLController::GoToMerch() {
    if (const ExternalURL* links = Links()) Visit(PAGENAME_MERCH, links->merch);
}

void OpenURLController::GoToPlayingForPlanet() {
    if (const ExternalURL* links = Links()) Visit(PAGENAME_PLAYINGFORPLANET, links->playingForPlanet);
}

void OpenURLController::GoToGameSite() {
    if (const ExternalURL* links = Links()) Visit(PAGENAME_GAMESITE, links->gameSite);
}

void OpenURLController::GoToQN1CrossSell() {
    if (const ExternalURL* links = Links())
        VisitUnlessEmpty(PAGENAME_QN1, links->qn1CrossSellGooglePlayPlenvo);
}

void OpenURLController::GoToQN3CrossSell() {
    if (const ExternalURL* links = Links())
        VisitUnlessEmpty(PAGENAME_QN1, links->qn3CrossSellGooglePlayPlenvo);
}

void OpenURLController::GoToCustomerSupport() {
    if (const ExternalURL* links = Links()) Visit(PAGENAME_CUSTOMER_SUPPORT, links->plenvoCustomerSupport);
}

void OpenURLController::GoToBrasketGamesStore() {
    // This edition has no store address.
    VisitUnlessEmpty(PAGENAME_BRASKET_GAMES_STORE, std::string());
}

// Controls can reach these operations by the strings given here, so renaming a C++ method must not
// change its string. Visit and VisitUnlessEmpty stay internal.
void OpenURLController::RegisterType(engine::TypeBuilder<OpenURLController>& builder) {
    builder.Field("_externalURL", &OpenURLController::_externalURL)
        .Method("GoToFacebook", &OpenURLController::GoToFacebook)
        .Method("GoToInstagram", &OpenURLController::GoToInstagram)
        .Method("GoToTwitter", &OpenURLController::GoToTwitter)
        .Method("GoToTumblr", &OpenURLController::GoToTumblr)
        .Method("GoToMerch", &OpenURLController::GoToMerch)
        .Method("GoToPlayingForPlanet", &OpenURLController::GoToPlayingForPlanet)
        .Method("GoToGameSite", &OpenURLController::GoToGameSite)
        .Method("GoToQN1CrossSell", &OpenURLController::GoToQN1CrossSell)
        .Method("GoToQN3CrossSell", &OpenURLController::GoToQN3CrossSell)
        .Method("GoToCustomerSupport", &OpenURLController::GoToCustomerSupport)
        .Method("GoToBrasketGamesStore", &OpenURLController::GoToBrasketGamesStore)
        .Method("GoToURL", &OpenURLController::GoToURL, {"URL"});
}
