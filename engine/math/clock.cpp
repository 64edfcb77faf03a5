/*
 * Supplies the current time in ticks and converts ticks to and from calendar fields and text. The
 * fixed time, the simulated advance and the UTC offset are file-level variables, which the setters
 * change and the now-queries combine; the calendar and text functions do not read them. Formatting
 * and parsing share Tokenize, so a pattern is split alike in both directions: FormatTicks walks
 * the tokens over the fields from TicksToDate, while TryParseExact walks them over the text,
 * validates the collected fields and composes ticks. The variables have no locking, so setters
 * must not run while another thread reads the time.
 */
#include "engine/math/clock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// These counts include leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
constexpr int kDaysPerYear = 365;
constexpr int kMaxYear = 9999;
/// Two-digit years up to this read as 20xx, above it as 19xx (the invariant culture's window).
constexpr int kTwoDigitYearPivot = 49;
// One tick is a ten-millionth of a second, so seven digits show a fraction in full.
constexpr int kMaxFractionDigits = 7;

// Days before each month in a common year, January first. The thirteenth entry lets DaysInMonth
// subtract neighbours for December too: 365 - 334 = 31.
constexpr std::array<int, 13> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Empty means the system clock runs; a stored value, even 0, counts as a fixed time.
std::optional<std::int64_t> g_fixedTicks;
// Kept apart from the fixed time, so it still applies after SetFixedUtcTicks or ClearFixed.
std::int64_t g_advanceTicks = 0;
int g_utcOffsetMinutes = 0;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Counts whole days since 0001-01-01, which itself gives 0. The month must already be valid, as it
// indexes the table. For 1970-01-01, y is 1969 and 718685 + 492 - 19 + 4 = 719162 days, which
// times kTicksPerDay is kUnixEpochTicks.
std::int64_t DaysBefore(int year, int month, int day) {
    std::int64_t y = year - 1;
    std::int64_t days = y * kDaysPerYear + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[month - 1] + day - 1;
    // The table describes a common year, and a leap day shifts only the dates from March on.
    if (month > 2 && IsLeapYear(year)) ++days;
    return days;
}

// Does no checks of its own: DateToTicks and TryParseExact validate the fields first. The tick
// constants are 64-bit, so the products are not computed in int.
std::int64_t ComposeTicks(int year, int month, int day, int hour, int minute, int second) {
    return DaysBefore(year, month, day) * Clock::kTicksPerDay + hour * Clock::kTicksPerHour +
           minute * Clock::kTicksPerMinute + second * Clock::kTicksPerSecond;
}

// Invariant-culture patterns behind the one-letter standard formats.
std::optional<std::string_view> StandardPattern(char c) {
    // Case matters except for M/m and Y/y. The returned views point at string literals, so they
    // stay valid after the call.
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'M':
        case 'm':
            return "MMMM dd";
        case 'Y':
        case 'y':
            return "yyyy MMMM";
        default:
            return std::nullopt;
    }
}

// Either a run of one pattern letter or a piece of literal text; formatting and parsing both
// switch on letter.
struct FormatToken {
    char letter = 0;      ///< pattern letter, or 0 for a literal
    int count = 0;        ///< repeat count of the letter
    std::string literal;  ///< text to copy or match when letter is 0
};

bool IsPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' ||
           c == 'F' || c == 't';
}

// Splits a format into pattern runs and literals. A one-letter format is a standard one; false for an unknown
// letter.
bool Tokenize(std::string_view format, std::vector<FormatToken>& tokens) {
    // Length decides here: "d" is the standard short date, whereas "%d" has two characters and
    // gives the day number alone.
    if (format.size() == 1) {
        auto pattern = StandardPattern(format[0]);
        if (!pattern) return false;
        format = *pattern;
    }
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        if (IsPatternLetter(c)) {
            // A whole run becomes one token, so "yyyy-MM" gives y with count 4, the literal "-"
            // and M with count 2.
            std::size_t j = i;
            while (j < format.size() && format[j] == c) ++j;
            tokens.push_back({c, static_cast<int>(j - i), {}});
            i = j;
        } else if (c == '\'' || c == '"') {
            std::size_t close = format.find(c, i + 1);
            // An unclosed quote takes the rest of the format as literal text; i then lands past
            // the end and stops the loop.
            if (close == std::string_view::npos) close = format.size();
            tokens.push_back({0, 0, std::string(format.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else if (c == '\\' && i + 1 < format.size()) {
            tokens.push_back({0, 0, std::string(1, format[i + 1])});
            i += 2;
        } else if (c == '%') {
            ++i;  // marks a lone custom letter; nothing to emit
        } else {
            tokens.push_back({0, 0, std::string(1, c)});
            ++i;
        }
    }
    return true;
}

// Pads on the left and never cuts, so a value wider than width keeps all its digits.
std::string Padded(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// Padding to seven digits first puts each digit in its decimal place: 50000 ticks become
// "0050000", and a count of 3 gives "005". Further digits are cut off, not rounded. With trimZeros
// a zero fraction gives an empty string.
std::string FractionDigits(std::int64_t ticksOfSecond, int count, bool trimZeros) {
    std::string all = Padded(ticksOfSecond, kMaxFractionDigits).substr(0, static_cast<std::size_t>(count));
    if (trimZeros) {
        while (!all.empty() && all.back() == '0') all.pop_back();
    }
    return all;
}

// Reads digits from text at pos: exactly minDigits when minDigits == maxDigits, else greedy up to maxDigits.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& value) {
    int n = 0;
    // Reset even if no digit follows. On failure pos stays after the digits already read, so a
    // caller has to give up rather than retry from pos.
    value = 0;
    while (n < maxDigits && pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    return n >= minDigits;
}

bool MatchesNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    // Requires pos <= text.size(), or the unsigned subtraction would wrap; TryParseExact checks
    // that after each token.
    if (text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// Index of the name (full, or its first three letters when abbreviated) at pos, advancing pos; -1 when none.
template <std::size_t N>
int ReadName(std::string_view text, std::size_t& pos, const std::array<const char*, N>& names,
             bool abbreviated) {
    for (std::size_t i = 0; i < N; ++i) {
        std::string_view name = names[i];
        // An abbreviated match consumes three letters only, so "March" read as "Mar" leaves "ch"
        // in the text.
        if (abbreviated) name = name.substr(0, 3);
        if (MatchesNoCase(text, pos, name)) {
            pos += name.size();
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::int64_t Clock::UtcNowTicks() {
    std::int64_t base;
    if (g_fixedTicks) {
        base = *g_fixedTicks;
    } else {
        auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        // system_clock counts from 1970. Nanoseconds divided by 100 are ticks, and the epoch
        // constant moves them onto the scale that starts in year 1.
        base =
            kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    }
    return base + g_advanceTicks;
}

std::int64_t Clock::TicksSince1970() {
    return UtcNowTicks() - kUnixEpochTicks;
}

double Clock::SecondsSince1970() {
    // Beyond 2^53 ticks, a count passed in 1998, a double cannot hold each tick exactly, so use
    // TicksSince1970 where single ticks matter.
    return static_cast<double>(TicksSince1970()) / static_cast<double>(kTicksPerSecond);
}

std::int64_t Clock::LocalNowTicks() {
    return UtcNowTicks() + g_utcOffsetMinutes * kTicksPerMinute;
}

void Clock::SetFixedUtcTicks(std::int64_t ticks) {
    g_fixedTicks = ticks;
}
void Clock::ClearFixed() {
    g_fixedTicks.reset();
}
bool Clock::IsFixed() {
    return g_fixedTicks.has_value();
}
void Clock::AdvanceSimulated(std::int64_t ticks) {
    // Calls add up; a new advance does not replace the previous one.
    g_advanceTicks += ticks;
}
void Clock::SetUtcOffsetMinutes(int minutes) {
    g_utcOffsetMinutes = minutes;
}
int Clock::UtcOffsetMinutes() {
    return g_utcOffsetMinutes;
}

void Clock::Reset() {
    g_fixedTicks.reset();
    g_advanceTicks = 0;
    g_utcOffsetMinutes = 0;
}

bool Clock::IsValidDate(int year, int month, int day) {
    // The month is tested before DaysInMonth is asked for its length. The year limits keep
    // accepted dates within 0..kMaxTicks.
    return year >= 1 && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

int Clock::DaysInMonth(int year, int month) {
    // A length of 0 leaves no day that could pass IsValidDate.
    if (month < 1 || month > 12) return 0;
    int days = kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1];
    return month == 2 && IsLeapYear(year) ? days + 1 : days;
}

std::int64_t Clock::DateToTicks(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        Log::Error("Clock::DateToTicks: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second) + " is not a calendar date and time; returning 0");
        // 0 is also the valid result for midnight on 0001-01-01, so the return value alone does
        // not reveal an error.
        return 0;
    }
    return ComposeTicks(year, month, day, hour, minute, second);
}

DateParts Clock::TicksToDate(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) {
        Log::Error("Clock::TicksToDate: ticks " + std::to_string(ticks) +
                   " are outside 0001-01-01..9999-12-31; clamped");
        ticks = ticks < 0 ? 0 : kMaxTicks;
    }
    DateParts p;
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t timeOfDay = ticks % kTicksPerDay;
    p.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday

    // Peels 400-, 100-, 4- and 1-year cycles off a zero-based day number. For 719162 days, n400 =
    // 4, n100 = 3, n4 = 17, n1 = 1 and no days remain, so the year is 1600 + 300 + 68 + 1 + 1 =
    // 1970.
    int n = static_cast<int>(days);
    int n400 = n / kDaysPer400Years;
    n %= kDaysPer400Years;
    int n100 = n / kDaysPer100Years;
    // A 400-year cycle is one day longer than four times 36524, so its day 146096 divides to 4.
    // Uncapped, that 31 December would turn into 1 January of the next year; the cap on n1 does
    // the same for day 1460 of a four-year cycle.
    if (n100 == 4) n100 = 3;  // the last day of a 400-year cycle
    n -= n100 * kDaysPer100Years;
    int n4 = n / kDaysPer4Years;
    n %= kDaysPer4Years;
    int n1 = n / kDaysPerYear;
    if (n1 == 4) n1 = 3;  // the last day of a leap cycle
    n -= n1 * kDaysPerYear;
    p.year = 400 * n400 + 100 * n100 + 4 * n4 + n1 + 1;

    bool leap = IsLeapYear(p.year);
    int month = 1;
    while (month < 12) {
        // The zero-based day of the year on which the following month starts. In a leap year n =
        // 59 is below 31 + 28 + 1 = 60, so the search stops at February and the day becomes 29.
        int before = kDaysBeforeMonth[month] + (leap && month >= 2 ? 1 : 0);
        if (n < before) break;
        ++month;
    }
    p.month = month;
    p.day = n - (kDaysBeforeMonth[month - 1] + (leap && month > 2 ? 1 : 0)) + 1;

    p.hour = static_cast<int>(timeOfDay / kTicksPerHour);
    p.minute = static_cast<int>(timeOfDay / kTicksPerMinute % 60);
    p.second = static_cast<int>(timeOfDay / kTicksPerSecond % 60);
    p.millisecond = static_cast<int>(timeOfDay / kTicksPerMillisecond % 1000);
    return p;
}

std::string Clock::FormatTicks(std::int64_t ticks, std::string_view format) {
    // Tested before TicksToDate, which would clamp the value and make the text show a different
    // date.
    if (ticks < 0 || ticks > kMaxTicks) {
        Log::Error("Clock::FormatTicks: ticks " + std::to_string(ticks) + " are outside the calendar");
        return {};
    }
    std::vector<FormatToken> tokens;
    if (!Tokenize(format, tokens)) {
        Log::Error("Clock::FormatTicks: unknown standard format \"" + std::string(format) + "\"");
        return {};
    }
    DateParts p = TicksToDate(ticks);
    std::int64_t ticksOfSecond = ticks % kTicksPerSecond;
    // Midnight and noon both show as 12, and 13 shows as 1.
    int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    std::string out;
    for (const FormatToken& t : tokens) {
        // Longer runs pad like two letters, so "HHH" gives the same text as "HH".
        int width = t.count >= 2 ? 2 : 1;
        switch (t.letter) {
            case 0:
                out += t.literal;
                break;
            case 'y':
                // For 2005, "y" gives 5, "yy" gives 05, and longer runs give the full year padded
                // to the run's length.
                if (t.count <= 2)
                    out += Padded(p.year % 100, t.count);
                else
                    out += Padded(p.year, t.count);
                break;
            case 'M':
                // One or two letters give the number, three the first three letters of the name,
                // and four or more the full name. Day fields follow the same rule.
                if (t.count <= 2)
                    out += Padded(p.month, width);
                else
                    out += std::string_view(kMonthNames[p.month - 1])
                               .substr(0, t.count == 3 ? 3 : std::string_view::npos);
                break;
            case 'd':
                if (t.count <= 2)
                    out += Padded(p.day, width);
                else
                    out += std::string_view(kDayNames[p.dayOfWeek])
                               .substr(0, t.count == 3 ? 3 : std::string_view::npos);
                break;
            case 'H':
                out += Padded(p.hour, width);
                break;
            case 'h':
                out += Padded(hour12, width);
                break;
            case 'm':
                out += Padded(p.minute, width);
                break;
            case 's':
                out += Padded(p.second, width);
                break;
            case 'f':
            case 'F':
                // The count is capped because FractionDigits has only seven digits to take from.
                out += FractionDigits(ticksOfSecond, std::min(t.count, kMaxFractionDigits), t.letter == 'F');
                break;
            case 't':
                out += t.count == 1 ? (p.hour < 12 ? "A" : "P") : (p.hour < 12 ? "AM" : "PM");
                break;
            default:
                break;
        }
    }
    return out;
}

bool Clock::TryParseExact(std::string_view text, std::string_view format, std::int64_t& ticks) {
    std::vector<FormatToken> tokens;
    if (!Tokenize(format, tokens)) return false;
    // Fields that the format does not mention keep these defaults, so a time-only format gives a
    // time on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // -1 means that no 12-hour field, or no AM/PM marker, was read. The two are combined after the
    // loop, so their order in the text does not matter.
    int hour12 = -1;
    int pm = -1;
    std::size_t pos = 0;
    for (const FormatToken& t : tokens) {
        int value = 0;
        int minDigits = t.count >= 2 ? 2 : 1;
        bool ok = true;
        switch (t.letter) {
            case 0:
                // Literals must match exactly, case included. substr throws when pos is past the
                // end, which the check at the bottom of the loop rules out.
                ok = text.substr(pos, t.literal.size()) == t.literal;
                pos += t.literal.size();
                break;
            case 'y':
                if (t.count <= 2) {
                    ok = ReadNumber(text, pos, t.count, 2, value);
                    // "49" becomes 2049 and "50" becomes 1950.
                    year = value + (value <= kTwoDigitYearPivot ? 2000 : 1900);
                } else {
                    ok = ReadNumber(text, pos, t.count, t.count, year);
                }
                break;
            case 'M':
                if (t.count <= 2) {
                    ok = ReadNumber(text, pos, minDigits, 2, month);
                } else {
                    // ReadName returns -1 for no match, so adding 1 gives the month number or 0 as
                    // the failure mark.
                    month = ReadName(text, pos, kMonthNames, t.count == 3) + 1;
                    ok = month > 0;
                }
                break;
            case 'd':
                // Numbers set the day; a weekday name is only consumed, and the date comes from
                // the other fields.
                if (t.count <= 2)
                    ok = ReadNumber(text, pos, minDigits, 2, day);
                else
                    ok = ReadName(text, pos, kDayNames, t.count == 3) >= 0;
                break;
            case 'H':
                ok = ReadNumber(text, pos, minDigits, 2, hour);
                break;
            case 'h':
                ok = ReadNumber(text, pos, minDigits, 2, hour12);
                break;
            case 'm':
                ok = ReadNumber(text, pos, minDigits, 2, minute);
                break;
            case 's':
                ok = ReadNumber(text, pos, minDigits, 2, second);
                break;
            case 'f':
            case 'F': {
                int digits = std::min(t.count, kMaxFractionDigits);
                ok = ReadNumber(text, pos, digits, digits, value);
                fraction = value;
                // Scales the digits up to ticks: "fff" on "123" reads 123, and four
                // multiplications give 1230000.
                for (int i = digits; i < kMaxFractionDigits; ++i) fraction *= 10;
                break;
            }
            case 't': {
                std::string_view am = t.count == 1 ? "A" : "AM";
                std::string_view pmText = t.count == 1 ? "P" : "PM";
                if (MatchesNoCase(text, pos, am))
                    pm = 0, pos += am.size();
                else if (MatchesNoCase(text, pos, pmText))
                    pm = 1, pos += pmText.size();
                else
                    ok = false;
                break;
            }
            default:
                break;
        }
        if (!ok || pos > text.size()) return false;
    }
    // Text left over after the last token fails the parse.
    if (pos != text.size()) return false;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return false;
        // 12 becomes 0 before the PM shift, so 12 AM is hour 0, 12 PM is 12 and 3 PM is 15.
        // Without a marker, 12 is read as hour 0.
        hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && hour < 12) {
        // A 24-hour field combined with a PM marker; hours from 12 up already lie in the afternoon
        // and stay as they are.
        hour += 12;
    }
    // The number reader accepts no sign, so the time fields need only their upper limits tested.
    // ticks is assigned after the last check, which keeps it unchanged on failure.
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return false;
    ticks = ComposeTicks(year, month, day, hour, minute, second) + fraction;
    return true;
}

}  // namespace engine
