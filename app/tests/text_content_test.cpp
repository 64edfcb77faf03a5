// The shipped text tables: each loads as its own language's table, holds every id of the English table
// with a text of its own, and names its language in that language, as the language panel shows it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/host.h"
#include "engine/assets/resources.h"
#include "engine/io/path.h"
#include "engine/reflect/enum_names.h"
#include "game/foundation/text/game_text_collection.h"
#include "game/foundation/text/game_text_service.h"
#include "game/foundation/text/text_language.h"
#include "testkit/test_world.h"

namespace {

std::string ResourcesFolder() {
    const char* content = std::getenv("VARROW_CONTENT");
    return engine::Path::Combine(content != nullptr ? content : VARROW_SOURCE_CONTENT, "resources");
}

std::map<std::string, std::string> Texts(const GameTextCollection& table) {
    std::map<std::string, std::string> texts;
    for (const GameTextContent& content : table.textContents) texts[content.id] = content.text;
    return texts;
}

TEST(TextContent, EveryTableHoldsTheEnglishIdsWithItsOwnTextsAndItsLanguagesOwnName) {
    testkit::TestWorld world;
    app::RegisterHostTypes();
    engine::Resources::SetRoot(ResourcesFolder());
    const GameTextCollection* english = GameTextService::LoadTextForLanguage(TextLanguage::English);
    ASSERT_NE(english, nullptr);
    const std::map<std::string, std::string> englishTexts = Texts(*english);

    // The profile languages the simulated service's players carry, and the language panel's names.
    const std::map<std::string, std::string> ownNames = {{"English", "English"},
                                                         {"French", "Français"},
                                                         {"Spanish", "Español"},
                                                         {"SpanishLatam", "Español (Latinoamérica)"},
                                                         {"ChineseSimplified", "简体中文"}};
    std::set<std::string> shipped;
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(ResourcesFolder()) / std::string(GameTextService::GAME_TEXT_FOLDER))) {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        shipped.insert(name);
        std::optional<TextLanguage> language;
        for (const engine::EnumName& entry : engine::EnumNames<TextLanguage>::values)
            if (entry.name == name) language = static_cast<TextLanguage>(entry.value);
        ASSERT_TRUE(language.has_value()) << "a table file named after no language";
        // Null, with an error line that fails the test, when the table is labelled another language.
        const GameTextCollection* table = GameTextService::LoadTextForLanguage(*language);
        ASSERT_NE(table, nullptr);
        const std::map<std::string, std::string> texts = Texts(*table);
        for (const auto& [id, text] : englishTexts) {
            const auto found = texts.find(id);
            ASSERT_NE(found, texts.end()) << "missing id " << id;
            EXPECT_FALSE(found->second.empty()) << id;
            if (*language != TextLanguage::English) {
                EXPECT_NE(found->second, text) << "untranslated " << id;
            }
        }
        EXPECT_EQ(texts.size(), englishTexts.size()) << "ids the English table lacks";
        ASSERT_TRUE(ownNames.contains(name)) << "a table without its language's own name here";
        EXPECT_EQ(table->GetText("Language"), ownNames.at(name));
    }
    for (const char* needed : {"English", "French", "Spanish", "SpanishLatam"})
        EXPECT_TRUE(shipped.contains(needed)) << needed;
}

}  // namespace
