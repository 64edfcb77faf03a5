#pragma once
// CloudSavedGameContainer: a list of cloud file records, as a fetch listing reads.

#include <vector>

#include "engine/reflect/type_builder.h"
#include "game/flow/saves/cloud_saved_game.h"

class CloudSavedGameContainer {
  public:
    std::vector<CloudSavedGame> savedGames;

    static void RegisterType(engine::TypeBuilder<CloudSavedGameContainer>& builder) {
        builder.Field("savedGames", &CloudSavedGameContainer::savedGames);
    }
};
