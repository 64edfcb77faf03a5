/*
 * Computes a polyline in the unit square and replaces the line renderer's points with it. It is a
 * one-shot calculation: a changed field shows only after GenerateLinePoints runs again.
 */
#include "game/front-end/scroll-select/level_select_branch_line_genarerator.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/ui_line_renderer.h"

void LevelSelectBranchLineGenarerator::GenerateLinePoints() {
    auto* line = gameObject()->GetComponent<engine::UILineRenderer>();
    if (line == nullptr) return;
    // A negative count becomes 0. Both loops then run no step, so the division by n in angle is
    // never reached and the six fixed points remain.
    const int n = _curvePointCount > 0 ? _curvePointCount : 0;
    auto angle = [n](int i) { return static_cast<float>(90.0 * i / n * std::numbers::pi / 180.0); };
    std::vector<engine::Vector2> points;
    points.reserve(static_cast<std::size_t>(2 * n + 6));
    points.emplace_back(0.0f, 0.0f);
    points.emplace_back(0.0f, 0.25f);
    // Stops one step short of 90 degrees; the fixed point after the loop ends the bend. With n =
    // 16 the last angle is 84.375 degrees.
    for (int i = 0; i < n; ++i)
        points.emplace_back(0.3333f - 0.3333f * std::cos(angle(i)), 0.25f + 0.25f * std::sin(angle(i)));
    points.emplace_back(0.33333f, 0.5f);
    points.emplace_back(0.66666f, 0.5f);
    for (int i = 0; i < n; ++i)
        points.emplace_back(0.6666f + 0.3333f * std::sin(angle(i)), 0.75f - 0.25f * std::cos(angle(i)));
    points.emplace_back(1.0f, 0.75f);
    points.emplace_back(1.0f, 1.0f);
    // Mirrors in place, keeping the order: with flipY the line starts at (0, 1).
    for (engine::Vector2& point : points) {
        if (flipX) point.x = 1.0f - point.x;
        if (flipY) point.y = 1.0f - point.y;
    }
    line->points = std::move(points);
}

void LevelSelectBranchLineGenarerator::RegisterType(
    engine::TypeBuilder<LevelSelectBranchLineGenarerator>& builder) {
    builder.Field("flipX", &LevelSelectBranchLineGenarerator::flipX)
        .Field("flipY", &LevelSelectBranchLineGenarerator::flipY)
        .Field("GenerateLinePointsButton", &LevelSelectBranchLineGenarerator::GenerateLinePointsButton)
        .Field("_curvePointCount", &LevelSelectBranchLineGenarerator::_curvePointCount)
        .Method("GenerateLinePoints", &LevelSelectBranchLineGenarerator::GenerateLinePoints);
}
