/*
 * Edits touch the tail of the point list alone, so each change needs at most one distance to the
 * point before it, and the lengths of earlier points stay valid.
 */
#include "game/front-end/mandala/mandala_input_history.h"

#include <algorithm>

MandalaInputPoint MandalaInputHistory::lastPoint() const {
    return points.empty() ? MandalaInputPoint{} : points.back();
}

void MandalaInputHistory::AddPoint(MandalaInputPoint point) {
    if (!points.empty())
        point.lineLength = points.back().lineLength +
                           engine::Vector3::Distance(points.back().inputPosition, point.inputPosition);
    points.push_back(point);
}

void MandalaInputHistory::UpdateLastPoint(MandalaInputPoint point) {
    if (points.empty()) {
        points.push_back(point);
        return;
    }
    if (points.size() > 1) {
        const MandalaInputPoint& before = points[points.size() - 2];
        point.lineLength =
            before.lineLength + engine::Vector3::Distance(before.inputPosition, point.inputPosition);
    }
    points.back() = point;
}

int MandalaInputHistory::RemovePointsForLength(float length) {
    if (points.empty()) return 0;
    const float target = std::max(0.0f, points.back().lineLength - length);
    int removed = 0;
    // Lengths 0, 2, 5 and 9 with a length of 5 give a target of 4: the points at 9 and 5 go, the
    // line ends at 2, and the result is 2.
    while (points.size() >= 2 && points.back().lineLength > target) {
        points.pop_back();
        ++removed;
    }
    return removed;
}

void MandalaInputHistory::RemoveAllButFirst() {
    if (points.size() > 1) points.resize(1);
}
