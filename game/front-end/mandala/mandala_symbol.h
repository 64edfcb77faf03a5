#pragma once
// MandalaSymbol: a circle drawn every frame between two followers inside the symbol's object (its
// centre and radius locators), which can multiply itself into rotated and mirrored copies. The circle's
// positions live in storage the symbol and its line renderer keep, so a redraw allocates nothing once
// they have grown.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"

namespace engine {
class LineRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine
class MandalaFollower;

class MandalaSymbol : public engine::Behaviour {
  public:
    enum class SymbolType : std::int32_t { Circle = 0 };

    SymbolType symbolType = SymbolType::Circle;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<MandalaFollower> centreLocator;
    engine::Ref<MandalaFollower> radiusLocator;
    /// Where the circle's centre lies from the radius locator towards the centre locator.
    float centreToRadiusRatio = 1.0f;
    /// Segments per unit of diameter.
    float segmentDiameterRatio = 10.0f;
    /// Switched off by SpawnSymmetries, so copies do not multiply again.
    bool spawnSymmetries = true;
    std::int32_t angularSymmetry = 6;
    bool mirror = true;

    /// Makes the rotated (and mirrored) copies next to this symbol, once.
    void SpawnSymmetries();
    /// Redraws the circle.
    void Redraw();
    void Update() override { Redraw(); }

    static void RegisterType(engine::TypeBuilder<MandalaSymbol>& builder);

  private:
    std::vector<engine::Vector3> _positions;
};

template <>
struct engine::EnumNames<MandalaSymbol::SymbolType> {
    static constexpr engine::EnumName values[] = {{"Circle", 0}};
};
