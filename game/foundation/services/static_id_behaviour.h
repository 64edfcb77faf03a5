#pragma once
// StaticIDBehaviour: the base of components that must be found again after a scene reloads (logic
// nodes, sequencers, triggers, saveable objects). `_id` is authored with the scene and never assigned
// by the running game; scenePathToComponent names the object in logs and recordings.

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class StaticIDBehaviour : public engine::Behaviour {
  public:
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }

    /// The ancestors' path and the object's name in parentheses ("Level/Chunk2 (Lever)"; a root object
    /// reads " (Lever)"). Taken at the first read and kept: a later rename or move does not show.
    const std::string& scenePathToComponent();

    /// The names of the transform's ancestors from the root down, joined by "/", without the
    /// transform's own name; with includeSceneName the active scene's name comes first. Empty for a
    /// root object without the scene name.
    static std::string GetTransformScenePath(const engine::Transform* transform, bool includeSceneName);

    static void RegisterType(engine::TypeBuilder<StaticIDBehaviour>& builder);

  private:
    std::string _id;
    std::string _scenePathToComponent;  ///< empty until first read
};
