#pragma once
// MandalaController: the mandala drawing screen. Only the saved drawings' map and its disk calls are
// declared so far, as the progress service drives them; the mandala issue adds the drawing and the file
// itself (until then the calls are recorded and write nothing).

#include <string>
#include <vector>

#include "game/foundation/util/serializable_dictionary.h"

/// One mandala's saved line; its members come with the mandala issue.
struct MandalaInputHistory {
    bool operator==(const MandalaInputHistory&) const = default;
};

class MandalaController {
  public:
    /// Mandala name to its saved line; mirrored by the mandala file.
    static inline SerializableDictionary<std::string, MandalaInputHistory> savedMandalas;

    /// Reads the map from the mandala file.
    static void LoadMandalasFromDisk();
    /// Writes the map to the mandala file.
    static void SaveMandalasToDisk();

    /// "Load <path>" and "Save <path>" for each call, in order; cleared by the engine's reset.
    static const std::vector<std::string>& DiskCalls();
};
