#pragma once
// SwapperController: a swapper block, the root of its magnets. Each frame, while one of its magnets
// holds an attach point, only the first such magnet (in list order) acts; otherwise every magnet looks
// for a point, in list order. Then every magnet takes its points' positions for the next frame.
//
// A magnet whose destruction was asked (a fused block's magnets go at the end of the frame) takes no
// part, and a controller that was fused into another in its own step stops there.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

class Magnet;

class SwapperController : public engine::Behaviour {
  public:
    /// In the order they act; an empty list is filled at the start step.
    std::vector<engine::Ref<Magnet>> magnets;

    /// An empty list becomes every Magnet on active objects at or below this one, in hierarchy order.
    void Start() override;
    void Update() override;

    /// Takes the other block in for good: its magnets (fuse magnets are destroyed instead) move under
    /// this object keeping their world pose, join this list and record their orientation against their
    /// new parent; then the other block's object becomes a child of this one, keeping its world pose,
    /// and its controller is destroyed.
    void Fuse(SwapperController* other);

    /// The first magnet of the list that holds a point; none when no magnet does.
    Magnet* FirstHoldingMagnet() const;

    static void RegisterType(engine::TypeBuilder<SwapperController>& builder);
};
