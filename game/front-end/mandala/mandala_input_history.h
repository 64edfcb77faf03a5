#pragma once
// MandalaInputHistory: the recorded line of one mandala, in drawing order, and when it was completed.
// Each point's lineLength is the length of the line up to it, kept up to date as points are added,
// moved and removed at the end.

#include <vector>

#include "game/front-end/mandala/mandala_input_point.h"

class MandalaInputHistory {
  public:
    /// Seconds, with fraction, from 1970-01-01 00:00 to the device's local date and time at completion;
    /// 0 until then. Local time is the stored format, so two devices in different zones compare
    /// drawings by their own clocks.
    double creationTimestamp = 0.0;
    std::vector<MandalaInputPoint> points;

    /// The last point; an all-zero point for an empty line.
    MandalaInputPoint lastPoint() const;

    /// Appends the point; after the first its lineLength continues from the last point's.
    void AddPoint(MandalaInputPoint point);
    /// Replaces the last point, its lineLength continuing from the one before (a lone point keeps its
    /// own). An empty line takes the point as its first.
    void UpdateLastPoint(MandalaInputPoint point);
    /// Removes whole points from the end until the line is at most `length` shorter, keeping at least
    /// one; returns how many went.
    int RemovePointsForLength(float length);
    void RemoveAllButFirst();

    bool operator==(const MandalaInputHistory&) const = default;
};
