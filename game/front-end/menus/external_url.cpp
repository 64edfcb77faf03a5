/*
 * Ties each link's data name to its string member, so the links are filled from data and not set
 * in code. No link is opened, checked or given a default here.
 */
#include "game/front-end/menus/external_url.h"

#include "engine/reflect/type_builder.h"

// Each data name repeats its member's name exactly. Renaming a member therefore means deciding
// whether the quoted name changes too, since that name is what the builder is given. A link added
// to the class needs its own entry here to be registered.
void ExternalURL::RegisterType(engine::TypeBuilder<ExternalURL>& builder) {
    builder.Field("facebook", &ExternalURL::facebook)
        .Field("instagram", &ExternalURL::instagram)
        .Field("twitter", &ExternalURL::twitter)
        .Field("tumblr", &ExternalURL::tumblr)
        .Field("merch", &ExternalURL::merch)
        .Field("gameSite", &ExternalURL::gameSite)
        .Field("playingForPlanet", &ExternalURL::playingForPlanet)
        .Field("playingForPlanetQnPlus", &ExternalURL::playingForPlanetQnPlus)
        .Field("qn1CrossSellAppStore", &ExternalURL::qn1CrossSellAppStore)
        .Field("qn1CrossSellGooglePlay", &ExternalURL::qn1CrossSellGooglePlay)
        .Field("qn1CrossSellAmazon", &ExternalURL::qn1CrossSellAmazon)
        .Field("qn1CrossSellSteam", &ExternalURL::qn1CrossSellSteam)
        .Field("brasketGamesAppStore", &ExternalURL::brasketGamesAppStore)
        .Field("brasketGamesGooglePlay", &ExternalURL::brasketGamesGooglePlay)
        .Field("brasketGamesAmazon", &ExternalURL::brasketGamesAmazon)
        .Field("qn1CrossSellAppStorePlenvo", &ExternalURL::qn1CrossSellAppStorePlenvo)
        .Field("qn1CrossSellGooglePlayPlenvo", &ExternalURL::qn1CrossSellGooglePlayPlenvo)
        .Field("qn3CrossSellAppStorePlenvo", &ExternalURL::qn3CrossSellAppStorePlenvo)
        .Field("qn3CrossSellGooglePlayPlenvo", &ExternalURL::qn3CrossSellGooglePlayPlenvo)
        .Field("plenvoCustomerSupport", &ExternalURL::plenvoCustomerSupport);
}
