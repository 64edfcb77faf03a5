/*
 * Checks case conversion of UTF-8 strings, the walk over their code points, and the registration
 * of the text components. A table of scripts runs through both conversions without a culture
 * argument, and a separate test shows how a culture, passed by tag or set as the default, changes
 * the letter i. Expected strings are compared byte for byte, so a composed letter and its
 * decomposed form count as different. Malformed UTF-8 is part of the input: stray bytes are kept
 * and each counts as one code point.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/reflect/type_registry.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/text.h"
#include "engine/ui/text_case.h"
#include "engine/ui/text_mesh.h"
#include "testkit/case_name.h"
#include "testkit/test_world.h"

namespace {

// Both results are made from text, not from each other, because the mapping can't always be
// undone: ß becomes SS in upper case.
struct CaseMapping {
    const char* name;
    const char* text;
    const char* upper;
    const char* lower;

    friend void PrintTo(const CaseMapping& c, std::ostream* out) { *out << c.name; }
};

class TextCase : public ::testing::TestWithParam<CaseMapping> {};

TEST_P(TextCase, MapsEachScriptBothWays) {
    const CaseMapping& c = GetParam();
    EXPECT_EQ(engine::ToUpper(c.text), c.upper);
    EXPECT_EQ(engine::ToLower(c.text), c.lower);
}

// A result can be longer than its input: ß gives two letters and U+0390 gives three code points.
// Capital sigma depends on its place, becoming U+03C2 at the end of a word and U+03C3 elsewhere.
// In the last row C3 is not followed by a continuation byte, so it is copied while the letters
// around it still change. The bracket after it also ends the hex escape, which would otherwise
// take in the b.
INSTANTIATE_TEST_SUITE_P(
    UiText, TextCase,
    ::testing::Values(CaseMapping{"Ascii", "Play 2!", "PLAY 2!", "play 2!"},
                      CaseMapping{"LatinOne", "Ça été à Noël", "ÇA ÉTÉ À NOËL", "ça été à noël"},
                      CaseMapping{"SharpSAndLigaturesTakeTheirFullMapping", "ßÿ ﬁ", "SSŸ FI", "ßÿ ﬁ"},
                      CaseMapping{"PolishAndTurkishLetters", "Żółw ığ İ", "ŻÓŁW IĞ İ", "żółw ığ i\u0307"},
                      CaseMapping{"GreekAccentsAndIotaSubscript", "\u1FB3 \u0390",
                                  "\u0391\u0399 \u0399\u0308\u0301", "\u1FB3 \u0390"},
                      CaseMapping{
                          "CapitalSigmaEndsAWordAsTheFinalForm", "\u039F\u0394\u039F\u03A3 \u03A3\u0391",
                          "\u039F\u0394\u039F\u03A3 \u03A3\u0391", "\u03BF\u03B4\u03BF\u03C2 \u03C3\u03B1"},
                      CaseMapping{"CherokeeAndDeseret", "Ꭰꭰ 𐐀𐐨", "ᎠᎠ 𐐀𐐀", "ꭰꭰ 𐐨𐐨"},
                      CaseMapping{"GreekWithFinalSigma", "Οδός", "ΟΔΌΣ", "οδός"},
                      CaseMapping{"Cyrillic", "Ёжик в тумане", "ЁЖИК В ТУМАНЕ", "ёжик в тумане"},
                      CaseMapping{"Vietnamese", "Tiếng Việt", "TIẾNG VIỆT", "tiếng việt"},
                      CaseMapping{"UncasedScriptsPassThrough", "日本語 한국어 ไทย", "日本語 한국어 ไทย",
                                  "日本語 한국어 ไทย"},
                      CaseMapping{"IllFormedBytesPassThrough", "a\xC3(b\xFF", "A\xC3(B\xFF", "a\xC3(b\xFF"}),
    testkit::CaseName());

TEST(UiText, LanguageNamesUpperCaseByTheCultureRules) {
    testkit::TestWorld world;
    EXPECT_EQ(engine::ToUpper("Français"), "FRANÇAIS");
    // The accent on the last letter is kept.
    EXPECT_EQ(engine::ToUpper("Ελληνικά"), "ΕΛΛΗΝΙΚΆ");
    EXPECT_EQ(engine::ToUpper("Русский"), "РУССКИЙ");
    EXPECT_EQ(engine::ToUpper("Tiếng Việt"), "TIẾNG VIỆT");
    EXPECT_EQ(engine::ToUpper("Türkçe"), "TÜRKÇE");
    EXPECT_EQ(engine::ToUpper("日本語"), "日本語");

    // Turkish keeps the dot: i goes to İ and I to ı; the invariant culture maps them as English does.
    EXPECT_EQ(engine::ToUpper("istanbul", "tr-TR"), "İSTANBUL");
    // The bare language tag works like the full one. Here İ becomes a plain i, whereas the table
    // above expects an i followed by a combining dot.
    EXPECT_EQ(engine::ToLower("ISPARTA İZMİR", "tr"), "ısparta izmir");
    EXPECT_EQ(engine::ToUpper("istanbul"), "ISTANBUL");
    // Sets the culture for calls that name none, so the same one-argument ToUpper now turns i into
    // İ.
    engine::SetTextCulture("az-AZ");
    EXPECT_EQ(engine::ToUpper("bakı şəhəri"), "BAKI ŞƏHƏRİ");
    std::string out;
    engine::AppendUpper(out, "i");
    EXPECT_EQ(out, "İ");
}

TEST(UiText, CodePointWalkNeverSplitsASequence) {
    // The sequences start at bytes 0, 1, 3, 6 and 10 of 12, which are the offsets used below.
    const std::string text = "a\u00E9\u3042\U0001F600\xE3\x81";  // 1, 2, 3, 4 bytes, then a cut-off sequence
    // Four whole characters, plus one for each of the two bytes of the cut-off sequence.
    EXPECT_EQ(engine::CodePointCount(text), 6u);
    EXPECT_EQ(engine::Utf8SequenceLength(text, 0), 1u);
    EXPECT_EQ(engine::Utf8SequenceLength(text, 1), 2u);
    EXPECT_EQ(engine::Utf8SequenceLength(text, 3), 3u);
    EXPECT_EQ(engine::Utf8SequenceLength(text, 6), 4u);
    // E3 announces three bytes but only two are left, so the walk advances by a single byte.
    EXPECT_EQ(engine::Utf8SequenceLength(text, 10), 1u);
    // The length is 0 only at the end here, so a loop that steps by it must test for the end or it
    // will never finish.
    EXPECT_EQ(engine::Utf8SequenceLength(text, text.size()), 0u);
    EXPECT_EQ(engine::CodePointCount("\xC0\xAF"), 2u) << "an overlong form is two stray bytes";
}

TEST(UiText, SceneDataCanNameTheTextComponentsAndTheirStyle) {
    testkit::TestWorld world;
    engine::RegisterUiTypes();
    // The second call shows that registering again does no harm to the lookups below.
    engine::RegisterUiTypes();
    const engine::TypeInfo* text = engine::TypeRegistry::Find("engine.Text");
    // Fatal, since the pointer is used in the next statement.
    ASSERT_NE(text, nullptr);
    for (const char* field : {"font", "text", "fontSize", "fontStyle", "alignment"})
        EXPECT_NE(text->FindField(field), nullptr) << field;
    const engine::TypeInfo* style = engine::TypeRegistry::Find("engine.FontStyle");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->EnumValueOf("BoldAndItalic"), 3);

    auto* mesh = world.Spawn<engine::TextMesh>("Label");
    // Spawned alone, the mesh reports a null renderer, so callers have to check for it.
    EXPECT_EQ(mesh->renderer(), nullptr);
}

}  // namespace
