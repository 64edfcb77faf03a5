/*
 * Writes floats and doubles as text with '.' and then swaps in the current decimal mark, a single
 * process-wide setting.
 */
#include "engine/math/number_culture.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"

namespace engine {

namespace {

// The first use sets '.' and registers the reset hook once. The hook calls Mark() again, so it
// must not run before this initialisation has finished.
char& Mark() {
    static char mark = [] {
        Engine::AddResetHook([] { Mark() = '.'; });
        return '.';
    }();
    return mark;
}

void ApplyMark(std::string& text) {
    const char mark = Mark();
    if (mark == '.') return;
    for (char& c : text)
        if (c == '.') c = mark;
}

}  // namespace

char NumberCulture::DecimalMark() {
    return Mark();
}

void NumberCulture::SetDecimalMark(char mark) {
    Mark() = mark;
}

std::string NumberCulture::General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the end pointer sets the length.
    std::string text(buffer, result.ptr);
    ApplyMark(text);
    return text;
}

std::string NumberCulture::Fixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    // The longest result needs 327 bytes: sign, 309 integer digits, mark, 15 decimals and the
    // null.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer);
    ApplyMark(text);
    return text;
}

}  // namespace engine
