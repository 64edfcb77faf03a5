/*
 * Tests the service's choice of language, its fallback to English, its answers without any table,
 * and the storage of the choice per player. Tables, device language and preferences must be in
 * place before the service is spawned, since it reads them in its set-up step. Most tests use
 * tables made in code; the last one loads a JSON asset from disk.
 */
#include "game/foundation/text/game_text_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

#include "engine/assets/resources.h"
#include "engine/io/application.h"
#include "engine/io/player_prefs.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "testkit/case_name.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using engine::SystemLanguage;
using textsound::AddTable;

// One combination of the three language sources. An empty optional means the preference is never
// written, which differs from writing -1; both must count as unset.
struct PrecedenceCase {
    const char* name;
    SystemLanguage device;
    std::optional<std::int32_t> profileLanguage;  ///< "PLENVO_LANGUAGE"
    std::optional<std::int32_t> forcedLanguage;   ///< "FORCE_LANGUAGE"
    TextLanguage expected;
    bool expectsError = false;

    friend void PrintTo(const PrecedenceCase& c, std::ostream* out) { *out << c.name; }
};

class LanguagePrecedence : public ::testing::TestWithParam<PrecedenceCase> {};

TEST_P(LanguagePrecedence, SettingsBeatProfileBeatDevice) {
    const PrecedenceCase& c = GetParam();
    textsound::World w;
    // Every language gets a correctly labelled table, so no case falls back to English for want of
    // one, and an error can only come from a stored preference.
    for (int number = 0; number < kTextLanguageCount; ++number)
        AddTable(static_cast<TextLanguage>(number), static_cast<TextLanguage>(number));
    if (c.expectsError) w.world.log().ExpectError("Ignoring the stored language");
    engine::Application::SetSystemLanguage(c.device);
    // Another player's choice on the same device must not leak into this player's.
    engine::PlayerPrefs::SetInt("someone-else_FORCE_LANGUAGE", static_cast<int>(TextLanguage::Thai));
    // The player id has to be set before the writes below, because SharedPlayerPrefs builds its
    // keys from it.
    engine::PlayerPrefs::SetString(SharedPlayerPrefs::kPlayerIdKey, "player-1");
    if (c.profileLanguage) SharedPlayerPrefs::SetInt(GameTextService::PLENVO_LANGUAGE, *c.profileLanguage);
    if (c.forcedLanguage) SharedPlayerPrefs::SetInt(GameTextService::FORCE_LANGUAGE, *c.forcedLanguage);

    auto* service = w.world.Spawn<GameTextService>("GlobalComponents");

    EXPECT_EQ(GameTextService::currentLanguage, c.expected);
    ASSERT_NE(service->currentTextCollection(), nullptr);
    // Checked apart from currentLanguage, which would be right even if the wrong table had been
    // loaded.
    EXPECT_EQ(service->currentTextCollection()->language, c.expected);
    EXPECT_EQ(GameTextService::Instance().Get(), service);
    // A bad stored number is reported exactly once, and the other cases must log no error at all.
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), c.expectsError ? 1 : 0);
}

// Stored numbers are enumerator values: 3 is German, 5 ChineseSimplified and 21 SpanishLatam,
// while 22 and -7 name no language. Simplified Chinese is not matched as a device language and
// gives English, yet a stored 5 still selects it. In the last case -7 is rejected, so the
// profile's 5 stays in force.
INSTANTIATE_TEST_SUITE_P(
    GameTextService, LanguagePrecedence,
    ::testing::Values(
        PrecedenceCase{"UnlistedDeviceLanguageGetsEnglish",
                       SystemLanguage::ChineseSimplified,
                       {},
                       {},
                       TextLanguage::English},
        PrecedenceCase{"ListedDeviceLanguageIsMapped",
                       SystemLanguage::Portuguese,
                       {},
                       {},
                       TextLanguage::IberianPortuguese},
        PrecedenceCase{
            "ProfileBeatsDevice", SystemLanguage::ChineseSimplified, 5, {}, TextLanguage::ChineseSimplified},
        PrecedenceCase{"SettingsBeatProfile", SystemLanguage::ChineseSimplified, 5, 3, TextLanguage::German},
        PrecedenceCase{"StoredMinusOneCountsAsAbsent", SystemLanguage::French, -1, -1, TextLanguage::French},
        PrecedenceCase{"SettingsAloneBeatDevice", SystemLanguage::French, {}, 21, TextLanguage::SpanishLatam},
        PrecedenceCase{
            "NumberOutsideTheLanguagesIsIgnored", SystemLanguage::German, 22, {}, TextLanguage::German, true},
        PrecedenceCase{"NegativeNumberOtherThanUnsetIsIgnored", SystemLanguage::German, 5, -7,
                       TextLanguage::ChineseSimplified, true}),
    testkit::CaseName());

TEST(GameTextService, MislabelledOrMissingTableFallsBackToEnglish) {
    textsound::World w;
    w.world.log().ExpectError("Localisation");
    AddTable(TextLanguage::English, TextLanguage::English, {{"play", "Play"}});
    // The asset is found under the French name but labelled German, so its text "Spielen" must
    // never be shown.
    AddTable(TextLanguage::French, TextLanguage::German, {{"play", "Spielen"}});

    EXPECT_EQ(GameTextService::LoadTextForLanguage(TextLanguage::French), nullptr);
    EXPECT_TRUE(w.world.log().Contains("The text table GameText/French is labelled German"));
    // No Italian table was added, which gives the second way to fail: nothing to load instead of a
    // wrong label.
    EXPECT_EQ(GameTextService::LoadTextForLanguage(TextLanguage::Italian), nullptr);
    EXPECT_TRUE(w.world.log().Contains("Unable to load the text table GameText/Italian"));

    auto* service = w.world.Spawn<GameTextService>();
    int handlerCalls = 0;
    service->OnLanguageChanged.push_back([&] { ++handlerCalls; });
    // French fails on its label and Italian on its absence, and both must end with the English
    // table while the chosen language stays current.
    for (TextLanguage language : {TextLanguage::French, TextLanguage::Italian}) {
        SCOPED_TRACE(std::string(ToString(language)));
        service->ForceLanguage(language);
        EXPECT_EQ(GameTextService::currentLanguage, language) << "the player's choice stays current";
        EXPECT_EQ(service->GetText("play"), "Play");
        EXPECT_TRUE(service->AllowBolding());
    }
    // One call per switch: falling back to English neither suppresses the notification nor repeats
    // it.
    EXPECT_EQ(handlerCalls, 2);

    // A number from data that names no language changes nothing and stores nothing.
    service->ForceLanguage(static_cast<TextLanguage>(40));
    GameTextService::SaveLanguagePref(static_cast<TextLanguage>(40));
    EXPECT_EQ(GameTextService::currentLanguage, TextLanguage::Italian);
    // The count is still 2, so a refused switch does not notify the handlers.
    EXPECT_EQ(handlerCalls, 2);
    // The key is built the way SharedPlayerPrefs stores it; looking for the bare "FORCE_LANGUAGE"
    // would miss a value saved for the player.
    EXPECT_FALSE(
        engine::PlayerPrefs::HasKey(SharedPlayerPrefs::GetUserSpecificKey(GameTextService::FORCE_LANGUAGE)));
}

// No table is added, so the English fallback is missing as well and the service runs with a null
// collection.
TEST(GameTextService, WithoutAnyTableTextsReadAsIdsAndFontsAsNone) {
    textsound::World w;
    w.world.log().ExpectError("Localisation");
    auto* service = w.world.Spawn<GameTextService>();
    EXPECT_EQ(service->currentTextCollection(), nullptr);
    EXPECT_EQ(service->GetText("menu_play"), "menu_play");
    EXPECT_EQ(service->GetFont(GameTextCollection::FontType::NormalFont), nullptr);
    // With no table to name a language, the one in this line comes from currentLanguage.
    EXPECT_TRUE(w.world.log().Contains("Unable to find font of type: NormalFont for language: English"));
}

TEST(GameTextService, SavedLanguageIsStoredPerPlayerAndSurvivesARestart) {
    textsound::World w;
    engine::PlayerPrefs::SetString(SharedPlayerPrefs::kPlayerIdKey, "p7");
    engine::PlayerPrefs::Save();
    GameTextService::SaveLanguagePref(TextLanguage::Polish);
    // Nothing else saves the store after the language is written, so the value outlasts the
    // simulated kill only if SaveLanguagePref saves it itself.
    engine::PlayerPrefs::SimulateKill();
    // Reads the raw key to pin its form, the player id, an underscore and the preference name;
    // another form would lose the choices players have already stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("p7_FORCE_LANGUAGE", -1), static_cast<int>(TextLanguage::Polish));
}

TEST(GameTextService, ReadsATextTableFromItsDataAsset) {
    textsound::World w;
    const std::filesystem::path root = w.world.dataFolder() / "resources";
    std::filesystem::create_directories(root / "GameText");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the table is loaded. The asset repeats the id "play" and leaves out fontTypes on
    // purpose, for the two checks at the end.
    std::ofstream(root / "GameText" / "Swedish.json")
        << R"({"type": "GameTextCollection", "fields": {"language": "Swedish",
              "textContents": [{"id": "play", "text": "Spela"}, {"id": "play", "text": "second"}]}})";
    const std::string previousRoot = engine::Resources::root();
    engine::Resources::SetRoot(root.string());

    const GameTextCollection* table = GameTextService::LoadTextForLanguage(TextLanguage::Swedish);
    // The resource root is shared by the whole process. It is restored before the first assertion,
    // because a failing ASSERT leaves the test at once and later tests would inherit the temporary
    // folder.
    engine::Resources::SetRoot(previousRoot);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetText("play"), "Spela") << "the first entry of an id wins";
    EXPECT_EQ(table->fontTypes.size(), 3u) << "absent fields keep the placeholder pairs";
}

}  // namespace
