/*
 * Checks the name tables of the enumerations against the enumerators themselves. Check walks one
 * table and condenses it into an EnumCheck, which lets enumerations of different types sit in one
 * array and be judged by one loop. A second test looks at the permission bits, where the numbers
 * must combine as a mask.
 */
#include "game/editions/pirsk/records/pirsk_enums.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Pirsk {
namespace {

// The untyped result of checking one enumeration; name is there to label a failure.
struct EnumCheck {
    std::string name;
    std::size_t size;
    bool roundTrips;
    std::vector<std::int32_t> values;
};

template <class E>
EnumCheck Check(const char* name) {
    // roundTrips starts true and can only be cleared, so one bad entry fails the whole
    // enumeration.
    EnumCheck check{name, std::size(engine::EnumNames<E>::values), true, {}};
    for (const engine::EnumName& entry : engine::EnumNames<E>::values) {
        const auto byName = EnumFromName<E>(entry.name);
        const auto nameBack = EnumName(static_cast<E>(entry.value));
        // The two empty-optional tests come before their dereferences, so a failed lookup counts
        // as a mismatch and is not read.
        if (!byName || static_cast<std::int32_t>(*byName) != entry.value || !nameBack ||
            *nameBack != entry.name) {
            check.roundTrips = false;
        }
        check.values.push_back(entry.value);
    }
    return check;
}

TEST(PirskEnums, EveryValueRoundTripsThroughItsNameAndNumber) {
    const EnumCheck checks[] = {
        Check<ePlatform>("ePlatform"),
        Check<eFlag>("eFlag"),
        Check<eTokenType>("eTokenType"),
        Check<ePermission>("ePermission"),
        Check<RealNameAuthErrCode>("RealNameAuthErrCode"),
        Check<eMSG_NOTICETYPE>("eMSG_NOTICETYPE"),
        Check<eMSG_CONTENTTYPE>("eMSG_CONTENTTYPE"),
        Check<eMireloScene>("eMireloScene"),
        Check<eYoroScene>("eYoroScene"),
        Check<eADType>("eADType"),
        Check<ePIRSK_SCREENDIR>("ePIRSK_SCREENDIR"),
        Check<eFlenkLogLevel>("eFlenkLogLevel"),
        Check<eIDType>("eIDType"),
        Check<eApiName>("eApiName"),
        Check<YoroVersion>("YoroVersion"),
        Check<XVSelfUpdateStatus>("XVSelfUpdateStatus"),
        Check<XVSelfUpdateMethod>("XVSelfUpdateMethod"),
        Check<XVAssistantDownloadTaskState>("XVAssistantDownloadTaskState"),
        Check<XVSelfUpdateTaskState>("XVSelfUpdateTaskState"),
        Check<XVQOBInstallState>("XVQOBInstallState"),
        Check<GameStatusType>("GameStatusType"),
    };
    // Expected table sizes for some of the enumerations; the others are checked only for round
    // trips and distinct numbers.
    const std::map<std::string, std::size_t> sizes{{"ePlatform", 6},
                                                   {"eFlag", 43},
                                                   {"eTokenType", 6},
                                                   {"ePermission", 25},
                                                   {"RealNameAuthErrCode", 12},
                                                   {"eFlenkLogLevel", 6},
                                                   {"eIDType", 5},
                                                   {"YoroVersion", 7}};
    for (const EnumCheck& check : checks) {
        EXPECT_TRUE(check.roundTrips) << check.name;
        // A set drops duplicates, so two names sharing a number would make it smaller than the
        // table: 6 entries with one repeat give 5.
        EXPECT_EQ(std::set<std::int32_t>(check.values.begin(), check.values.end()).size(), check.size)
            << check.name;
        // The guard is needed because at() throws for a name that has no expected size.
        if (sizes.count(check.name) != 0) {
            EXPECT_EQ(check.size, sizes.at(check.name)) << check.name;
        }
    }
    EXPECT_EQ(EnumName(eFlag::eFlag_MR_UserCancel), "eFlag_MR_UserCancel");
    EXPECT_EQ(static_cast<int>(eFlag::eFlag_MR_UserCancel), 2002);
    EXPECT_EQ(static_cast<int>(eFlenkLogLevel::eFlenkLogLevel_D), 4);
    // A name outside the table gives an empty result, not a default enumerator.
    EXPECT_FALSE(EnumFromName<eFlag>("eFlagX"));
}

TEST(PirskEnums, PermissionsAreTwentyThreeSingleBitsAndAllOfThem) {
    std::int32_t all = 0;
    int singleBits = 0;
    for (const engine::EnumName& entry : engine::EnumNames<ePermission>::values) {
        // These two are combinations, not single permissions: the full mask has many bits and
        // would fail the popcount test.
        if (entry.name == "eOPEN_ALL" || entry.name == "eOPEN_NONE") continue;
        // std::popcount accepts unsigned types only, hence the cast.
        EXPECT_EQ(std::popcount(static_cast<std::uint32_t>(entry.value)), 1) << entry.name;
        all |= entry.value;
        ++singleBits;
    }
    EXPECT_EQ(singleBits, 23);
    EXPECT_EQ(static_cast<int>(ePermission::eOPEN_PERMISSION_GET_USER_INFO), 2);
    EXPECT_EQ(static_cast<int>(ePermission::eOPEN_PERMISSION_GET_APP_FRIENDS), 8388608);
    EXPECT_EQ(static_cast<int>(ePermission::eOPEN_ALL), 16777215);
    // The single permissions run from 2 (bit 1) to 8388608 (bit 23) and together give 16777214;
    // the full mask also has bit 0, so 1 is added to reach 16777215. With 23 single-bit values
    // covering 23 bits, this also proves that no two permissions share a bit.
    EXPECT_EQ(all | 1, static_cast<int>(ePermission::eOPEN_ALL));
}

}  // namespace
}  // namespace Pirsk
