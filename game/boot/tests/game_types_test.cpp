// Registration by folder: whatever order the folders register in, and however often, data can name
// the same types with the same fields, methods and bases.

#include "game/boot/game_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "testkit/test_world.h"

namespace {

/// Each registered type as one line: name, kind, base, fields and methods.
std::vector<std::string> Snapshot() {
    std::vector<std::string> lines;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        std::string line = type->QualifiedName();
        if (const engine::TypeInfo* base = type->Base()) line += " : " + base->QualifiedName();
        for (const engine::TypeInfo* in : type->Interfaces()) line += " i:" + in->QualifiedName();
        for (const engine::FieldInfo& field : type->DeclaredFields()) line += " f:" + field.name;
        for (const engine::MethodInfo& method : type->DeclaredMethods())
            line += " m:" + std::string(method.Name());
        for (const engine::EnumEntry& entry : type->EnumValues()) line += " e:" + entry.name;
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// The lines only one of the two snapshots holds, each marked with the side that holds it.
std::vector<std::string> Differences(const std::vector<std::string>& got,
                                     const std::vector<std::string>& want) {
    std::vector<std::string> onlyGot, onlyWant;
    std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(onlyGot));
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(onlyWant));
    std::vector<std::string> out;
    for (const std::string& line : onlyGot) out.push_back("+ " + line);
    for (const std::string& line : onlyWant) out.push_back("- " + line);
    return out;
}

}  // namespace

TEST(GameTypes, EveryRegistrationOrderGivesTheSameTypes) {
    testkit::TestWorld world;
    RegisterGameTypes();
    const std::vector<std::string> forward = Snapshot();
    ASSERT_GT(forward.size(), 200u);

    engine::TypeRegistry::Reset();
    const std::span<void (*const)()> registrations = GameRegistrations();
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) (*it)();
    EXPECT_EQ(Differences(Snapshot(), forward), std::vector<std::string>{}) << "registered in reverse order";

    RegisterGameTypes();  // again: nothing changes and nothing is reported
    EXPECT_EQ(Differences(Snapshot(), forward), std::vector<std::string>{}) << "registered twice";
}
