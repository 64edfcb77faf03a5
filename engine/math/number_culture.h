#pragma once
// The culture numbers are written in. The game runs on one fixed stand-in culture whose decimal mark
// is '.', so that every device and every test writes the same text; tests switch the mark (to ',') to
// show where the culture reaches. Engine::Reset restores '.'.

#include <string>

namespace engine {

class NumberCulture {
  public:
    static char DecimalMark();
    static void SetDecimalMark(char mark);

    /// The general format: the shortest text that reads back as the same float, with the culture's
    /// decimal mark ("12.5", "0.1", "1", "1e+20"; "NaN", "Infinity", "-Infinity").
    static std::string General(float value);
    /// Fixed-point with `decimals` digits after the mark, rounded half away from zero as printf does
    /// ("F2" of 1.5 is "1.50").
    static std::string Fixed(double value, int decimals);
};

}  // namespace engine
