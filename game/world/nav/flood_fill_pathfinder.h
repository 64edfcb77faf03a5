#pragma once
// FloodFillPathfinder: a breadth-first search over face adjacency alone, whatever the links' types,
// the blockers or the faces' enable flags. A debugging aid beside the scene's A* finder.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

class NavFace;

class FloodFillPathfinder : public engine::Behaviour {
  public:
    /// The finder set up last; none before any, or once it is destroyed.
    static FloodFillPathfinder* Instance() { return _instance.Get(); }

    /// The faces of the last search, start and destination included; empty when none was found.
    std::vector<NavFace*> lastPath;

    void Awake() override;

    /// Fills lastPath. From a face to itself the path is that one face.
    void PathFromTo(NavFace* start, NavFace* destination);

    /// Editor drawing: the last path, when it has more than one face, as blue lines just above the faces.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<FloodFillPathfinder>& builder);

  private:
    static inline engine::Ref<FloodFillPathfinder> _instance;
};
