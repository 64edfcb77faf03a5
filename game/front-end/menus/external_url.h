#pragma once
// ExternalURL: the outside links the menus open, reached through the level map. Only the links the
// menus' buttons name are read; the others are kept for the data.

#include <string>

#include "engine/assets/scriptable_object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ExternalURL : public engine::ScriptableObject {
  public:
    std::string facebook;
    std::string instagram;
    std::string twitter;
    std::string tumblr;
    std::string merch;
    std::string gameSite;
    std::string playingForPlanet;
    std::string playingForPlanetQnPlus;
    std::string qn1CrossSellAppStore;
    std::string qn1CrossSellGooglePlay;
    std::string qn1CrossSellAmazon;
    std::string qn1CrossSellSteam;
    std::string brasketGamesAppStore;
    std::string brasketGamesGooglePlay;
    std::string brasketGamesAmazon;
    std::string qn1CrossSellAppStorePlenvo;
    std::string qn1CrossSellGooglePlayPlenvo;
    std::string qn3CrossSellAppStorePlenvo;
    std::string qn3CrossSellGooglePlayPlenvo;
    std::string plenvoCustomerSupport;

    static void RegisterType(engine::TypeBuilder<ExternalURL>& builder);
};
