#pragma once
// TotemNavUpdater: keeps a totem's own faces (its top and sides) current in the navigation graph every
// frame without a relinking: the faces follow their holders, their camera-space positions are
// refreshed, and the totem's base edges change screen zones as they cross them, so the totem's
// adjacency scan and the next relinking find them where the totem stands this frame.
//
// Its late step runs after the totem's (which moves the totem) and before the final pass (see the
// execution order file).

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class NavEdgeHolder;
class NavFaceHolder;
class ScreenZone;

class TotemNavUpdater : public engine::Behaviour {
  public:
    static constexpr std::size_t kEdgeCount = 4;
    using EdgeHolders = std::array<engine::Ref<NavEdgeHolder>, kEdgeCount>;

    /// Every face holder among the component's descendants, gathered in the start step.
    std::vector<engine::Ref<NavFaceHolder>> totemFaces;
    /// The faces that carry the base edges, refreshed mid-frame when a move reaches a boundary.
    std::vector<engine::Ref<NavFaceHolder>> totemProbeFaces;
    std::array<ScreenZone*, kEdgeCount> oldScreenZones{};

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void UpdateTotemFaceTransforms();
    void UpdateTotemNavProbeFaces();
    void SetOldZonesForEdges(const EdgeHolders& edges);
    /// Each edge whose camera-space position lies in another zone than the recorded one leaves that
    /// zone for the new one, which is marked used.
    void SetNewZonesForEdges(const EdgeHolders& edges);

    static void RegisterType(engine::TypeBuilder<TotemNavUpdater>& builder);

  private:
    static void Refresh(NavFaceHolder* holder);
};
