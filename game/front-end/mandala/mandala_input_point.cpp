#include "game/front-end/mandala/mandala_input_point.h"

#include <cstdio>

#include "engine/reflect/codecs.h"

std::string MandalaInputPoint::ToString() const {
    char position[96];
    std::snprintf(position, sizeof position, "(%.2f, %.2f, %.2f)", static_cast<double>(inputPosition.x),
                  static_cast<double>(inputPosition.y), static_cast<double>(inputPosition.z));
    // Whole lengths read without a fraction ("3", not "3.0"), as the rest of the game's logs write them.
    std::string length = engine::FloatToShortestText(lineLength);
    if (length.size() > 2 && length.compare(length.size() - 2, 2, ".0") == 0)
        length.resize(length.size() - 2);
    return std::string(position) + " : length = " + length;
}
