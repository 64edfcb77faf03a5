// The developer switches: each property's key, default and stored form, and the four traces that are
// off whatever their keys hold.

#include "game/devtools/debug_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/player_prefs.h"
#include "testkit/test_world.h"

namespace {

using engine::PlayerPrefs;

// One row of the table: a key written out as a literal beside the functions that are meant to use
// it. The loop can then test a switch from both the property side and the store side.
struct Switch {
    const char* key;
    // Getter and setter are static functions, so plain function pointers are enough and no object
    // is needed.
    bool (*get)();
    void (*set)(bool);
    /// False for the traces whose getters never read their keys.
    bool readsKey = true;
};

// Builds a row from the property name by pasting Set in front of it for the setter, so it compiles
// only if both functions exist. readsKey is not given and keeps its default of true.
#define VARROW_SWITCH(name, key)                             \
    Switch {                                                 \
        key, &DebugSettings::name, &DebugSettings::Set##name \
    }
// The same row with readsKey false: the setter must still write the key, but the getter must stay
// false.
#define VARROW_SILENT_SWITCH(name, key)                             \
    Switch {                                                        \
        key, &DebugSettings::name, &DebugSettings::Set##name, false \
    }

// Two keys differ from their property's name: the one for AudioShowRtpcLogs has RTPC in capitals,
// and the one for GameFlowStopTitleAndEndingSequence says Perform instead of Stop. Stored settings
// are found by these strings, so changing one would orphan the values already saved.
const Switch kSwitches[] = {
    VARROW_SWITCH(ShowDraggerPlane, "Varrow_ShowDraggerPlane"),
    VARROW_SWITCH(ShowRotatorPlane, "Varrow_ShowRotatorPlane"),
    VARROW_SWITCH(NavShowTapInputCloserFaces, "Varrow_NavShowTapInputCloserFaces"),
    VARROW_SWITCH(NavShowTapInputCharacterFaces, "Varrow_NavShowTapInputCharacterFaces"),
    VARROW_SWITCH(NavShowTapInputSelectedFace, "Varrow_NavShowTapInputSelectedFace"),
    VARROW_SWITCH(NavShowTapInputTapPosition, "Varrow_NavShowTapInputTapPosition"),
    VARROW_SWITCH(NavShowScreenZones, "Varrow_NavShowScreenZones"),
    VARROW_SWITCH(NavShowMouseDebug, "Varrow_NavShowMouseDebug"),
    VARROW_SWITCH(NavShowUsedZones, "Varrow_NavShowUsedZones"),
    VARROW_SWITCH(NavShowNeighbourMap, "Varrow_NavShowNeighbourMap"),
    VARROW_SWITCH(NavShowEdgeIds, "Varrow_NavShowEdgeIds"),
    VARROW_SWITCH(NavShowOpenClosedEdges, "Varrow_NavShowOpenClosedEdges"),
    VARROW_SWITCH(NavShowConnectionTolerance, "Varrow_NavShowConnectionTolerance"),
    VARROW_SWITCH(NavShowFaceAudioType, "Varrow_NavShowFaceAudioType"),
    VARROW_SILENT_SWITCH(CharShowMotherDebug, "Varrow_CharShowMotherDebug"),
    VARROW_SILENT_SWITCH(CharShowChildDebug, "Varrow_CharShowChildDebug"),
    VARROW_SWITCH(CharShowCurrentFace, "Varrow_CharShowCurrentFace"),
    VARROW_SWITCH(CharShowNextFace, "Varrow_CharShowNextFace"),
    VARROW_SWITCH(CharShowDestinationFace, "Varrow_CharShowDestinationFace"),
    VARROW_SWITCH(CharShowLocomotionDebug, "Varrow_CharShowLocomotionDebug"),
    VARROW_SILENT_SWITCH(CharShowSMTrace, "Varrow_CharShowSMTrace"),
    VARROW_SILENT_SWITCH(AudioShowEventLogs, "Varrow_AudioShowEventLogs"),
    VARROW_SWITCH(AudioShowRtpcLogs, "Varrow_AudioShowRTPCLogs"),
    VARROW_SWITCH(AudioShowSwitchLogs, "Varrow_AudioShowSwitchLogs"),
    VARROW_SWITCH(MatLocalShowDebug, "Varrow_MatLocalShowDebug"),
    VARROW_SWITCH(GameFlowStopTitleAndEndingSequence, "Varrow_GameFlowPerformTitleAndEndingSequence"),
    VARROW_SWITCH(ShowRawTouches, "Varrow_ShowRawTouches"),
    VARROW_SWITCH(CheckpointsShowSelectorOnStartup, "Varrow_CheckpointsShowSelectorOnStartup"),
    VARROW_SWITCH(SceneCheckoutShowLogs, "Varrow_SceneCheckoutShowLogs"),
    VARROW_SWITCH(ShowUISafeAreas, "Varrow_ShowUISafeAreas"),
};

#undef VARROW_SWITCH
#undef VARROW_SILENT_SWITCH

}  // namespace

TEST(DebugSettings, EverySwitchReadsAndWritesOnlyItsOwnKeyAndNeverSaves) {
    testkit::TestWorld world;
    const std::filesystem::path store = world.dataFolder() / "prefs.json";
    // Points the store at a file that does not exist yet, so that a save by any setter would leave
    // a visible trace on disk.
    PlayerPrefs::Configure(store.string());

    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.key);
        EXPECT_FALSE(s.get()) << "fresh store";
        s.set(true);
        EXPECT_EQ(PlayerPrefs::GetInt(s.key, -1), 1);
        // For a silent switch readsKey is false, so the getter has to ignore the 1 that was just
        // confirmed in the store.
        EXPECT_EQ(s.get(), s.readsKey);
        PlayerPrefs::SetInt(s.key, 2);
        EXPECT_EQ(s.get(), s.readsKey) << "any stored value but 0 is on";
        s.set(false);
        EXPECT_EQ(PlayerPrefs::GetInt(s.key, -1), 0);
        EXPECT_FALSE(s.get());
        // Switched on once more because the check on the other switches needs a set value. If two
        // rows shared a key, the other getter would now return true.
        s.set(true);
        // No other switch saw the write.
        for (const Switch& other : kSwitches) {
            // Rows are told apart by address, which works because both loops walk the same array
            // by reference.
            if (&other == &s) continue;
            EXPECT_FALSE(other.get()) << other.key;
        }
        // Removes the key so that the next row starts from a store in which no switch is set.
        PlayerPrefs::DeleteKey(s.key);
    }
    // The two checks belong together: changes were made and are known to be pending, yet nothing
    // has reached the disk.
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST(DebugSettings, KeysSpelledLikeThePropertiesAreNotSeen) {
    testkit::TestWorld world;
    // These are the spellings one would guess from the property names. Setting them must have no
    // effect, which guards against someone tidying up the real keys.
    PlayerPrefs::SetInt("Varrow_AudioShowRtpcLogs", 1);
    PlayerPrefs::SetInt("Varrow_GameFlowStopTitleAndEndingSequence", 1);
    EXPECT_FALSE(DebugSettings::AudioShowRtpcLogs());
    EXPECT_FALSE(DebugSettings::GameFlowStopTitleAndEndingSequence());
}

TEST(DebugSettings, SelectedLanguageIsStoredAsItsNumber) {
    testkit::TestWorld world;
    // With no stored number the getter falls back to English.
    EXPECT_EQ(DebugSettings::SelectedLanguage(), TextLanguage::English);
    DebugSettings::SetSelectedLanguage(TextLanguage::Japanese);
    // The key holds the enum's numeric value, so reordering the languages would change the meaning
    // of settings already stored.
    EXPECT_EQ(PlayerPrefs::GetInt("Varrow_SelectedLanguage", -1), static_cast<int>(TextLanguage::Japanese));
    EXPECT_EQ(DebugSettings::SelectedLanguage(), TextLanguage::Japanese);
}
