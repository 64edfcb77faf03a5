#pragma once
// SaveData: the base of the records that saveable components keep of their state: the owner's static
// id and where its object stands in the scene hierarchy.

#include <string>

namespace engine {
class GameObject;
}

namespace GameLogic {

struct SaveData {
    SaveData() = default;
    SaveData(std::string id, std::string objectPath);
    virtual ~SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

    /// The owner's static id.
    std::string id;
    std::string objectPath;

    /// The names of the object's ancestors from the root down, then its own, joined with "/" ("A/B/C";
    /// a root object gives its own name). Empty, with an error line, for no object.
    static std::string GetObjectPath(const engine::GameObject* object);
};

}  // namespace GameLogic
