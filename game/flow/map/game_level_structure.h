#pragma once
// GameLevelStructure: an authoring record of the game's streams of scenes. Shipped with the content;
// the game itself does not read it.

#include <string>
#include <vector>

#include "engine/assets/scriptable_object.h"

class GameLevelStructure : public engine::ScriptableObject {
  public:
    struct Stream {
        std::string name;
        std::vector<std::string> sceneNames;
    };

    std::vector<Stream> streams;
};
