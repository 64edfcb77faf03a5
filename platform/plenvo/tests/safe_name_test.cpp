/*
 * Checks the escaping in both directions: each case is encoded, decoded back, and its encoded text
 * must be new to the set and hold no slash, so no two listed names share a result.
 */
#include "platform/plenvo/safe_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform::plenvo {
namespace {

TEST(SafeName, KeepsPlainNamesAndEscapesEverythingThatCouldLeaveTheFolder) {
    struct Case {
        std::string name;
        std::string safe;
    };
    // Only a leading dot is escaped, so ".." becomes "%2E."; the empty name gets a lone "%", which
    // no escaped character produces.
    const Case cases[] = {
        {"slot_0", "slot_0"},   {"Save-1.dat", "Save-1.dat"},
        {"..", "%2E."},         {".", "%2E"},
        {"../x", "%2E.%2Fx"},   {"a/b", "a%2Fb"},
        {"a\\b", "a%5Cb"},      {"", "%"},
        {"%41", "%2541"},       {"p 1", "p%201"},
        {"\xC3\xA9", "%C3%A9"},
    };
    std::set<std::string> seen;
    for (const Case& c : cases) {
        EXPECT_EQ(SafeName(c.name), c.safe) << c.name;
        EXPECT_EQ(FromSafeName(c.safe), c.name) << c.safe;
        EXPECT_TRUE(seen.insert(c.safe).second) << c.safe;
        EXPECT_EQ(c.safe.find('/'), std::string::npos);
    }
    // Texts SafeName never makes do not read back as names.
    for (const char* foreign : {"%2", "%zz", "%41", "a/b", ".hidden", "%2e", ""})
        EXPECT_FALSE(FromSafeName(foreign).has_value()) << foreign;
}

}  // namespace
}  // namespace platform::plenvo
