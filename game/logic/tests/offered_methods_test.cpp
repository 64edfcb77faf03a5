// The methods that scenes name by reference: every class already built registers them, as public
// methods whose parameters scene data can fill (named, of registered types, defaults at the end).

#include "game/logic/offered_methods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/method_info.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "game/boot/game_types.h"
#include "testkit/test_world.h"

namespace {

std::string_view SimpleName(std::string_view fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

bool NotYetBuilt(std::string_view className) {
    for (std::string_view listed : GameLogic::ClassesNotYetBuilt())
        if (listed == className) return true;
    return false;
}

/// The listed class; null for one not built yet. A built class must be registered under the list's
/// name, since the check would pass it by otherwise.
const engine::TypeInfo* ListedClass(std::string_view className) {
    if (NotYetBuilt(className)) return nullptr;
    const engine::TypeInfo* type = engine::TypeRegistry::Find(className);
    if (type != nullptr) return type;
    std::string others;
    for (const engine::TypeInfo* other : engine::TypeRegistry::All())
        if (other->Name() == SimpleName(className)) others += " " + other->FullName();
    ADD_FAILURE() << className << " is not registered" << (others.empty() ? "" : "; registered as:")
                  << others;
    return nullptr;
}

/// Registration problems of one offered method: public, every parameter named and of a registered
/// type, defaults only at the end, a value result of a registered type. Empty when none.
std::vector<std::string> Problems(const engine::TypeInfo& type, std::string_view methodName) {
    std::vector<std::string> problems;
    int overloads = 0;
    for (const engine::MethodInfo* method : type.Methods(engine::BindingFlags::Default)) {
        if (method->Name() != methodName) continue;
        ++overloads;
        bool defaults = false;
        for (std::size_t i = 0; i < method->Parameters().size(); ++i) {
            const engine::ParameterInfo& parameter = method->Parameters()[i];
            if (parameter.name.empty() || parameter.name == "arg" + std::to_string(i))
                problems.push_back("parameter " + std::to_string(i) + " has no name");
            if (parameter.type != nullptr && parameter.Type() == nullptr)
                problems.push_back(parameter.name + ": its type is not registered");
            if (parameter.defaultValue)
                defaults = true;
            else if (defaults)
                problems.push_back(parameter.name + ": no default after parameters with defaults");
        }
        if (method->GetReturnKind() == engine::ReturnKind::Value && method->ReturnType() == nullptr)
            problems.push_back("its result type is not registered");
    }
    if (overloads == 0) problems.push_back("not registered as a public method");
    return problems;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

TEST(OfferedMethods, EveryBuiltClassRegistersItsActionMethods) {
    testkit::TestWorld world;
    RegisterGameTypes();
    int checked = 0;
    for (const GameLogic::OfferedMethod& offered : GameLogic::ActionMethods()) {
        const engine::TypeInfo* type = ListedClass(offered.className);
        if (type == nullptr) continue;
        for (const std::string& problem : Problems(*type, offered.methodName))
            ADD_FAILURE() << offered.className << "." << offered.methodName << ": " << problem;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(OfferedMethods, EveryBuiltClassRegistersItsBooleanQueries) {
    testkit::TestWorld world;
    RegisterGameTypes();
    for (const GameLogic::OfferedMethod& offered : GameLogic::BooleanQueries()) {
        const engine::TypeInfo* type = ListedClass(offered.className);
        if (type == nullptr) continue;
        EXPECT_NE(type->FindBoolQuery(offered.methodName), nullptr)
            << offered.className << "." << offered.methodName << " is not a registered boolean query";
    }
}

TEST(OfferedMethods, TheNotYetBuiltListKeepsUpWithTheRegistry) {
    testkit::TestWorld world;
    RegisterGameTypes();
    std::vector<std::string> notBuilt;
    for (std::string_view className : GameLogic::ClassesNotYetBuilt()) {
        notBuilt.emplace_back(className);
        const engine::TypeInfo* type = engine::TypeRegistry::Find(className);
        if (type == nullptr) continue;
        // Registered with every offered method in order: built now, so the list must let the checks in.
        bool complete = true;
        int offeredCount = 0;
        for (const GameLogic::OfferedMethod& offered : GameLogic::ActionMethods())
            if (offered.className == className) {
                ++offeredCount;
                complete = complete && Problems(*type, offered.methodName).empty();
            }
        for (const GameLogic::OfferedMethod& offered : GameLogic::BooleanQueries())
            if (offered.className == className) {
                ++offeredCount;
                complete = complete && type->FindBoolQuery(offered.methodName) != nullptr;
            }
        EXPECT_FALSE(complete && offeredCount > 0)
            << className << " now registers all its offered methods: take it off the not-yet-built list in "
            << "game/logic/offered_methods.cpp";
    }
    RecordProperty("classes_not_yet_built", Join(notBuilt));
}
