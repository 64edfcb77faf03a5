/*
 * Checks that the sound toggle reads, shows, saves and announces the player's sound setting.
 * SoundToggle writes the stored value first, then builds the label, image and controller and steps
 * the world, so the controller starts from that value. The tests compare text, sprite, saved
 * preference, posted events and analytics, and cover a controller with no analytics provider or no
 * label.
 */
#include "game/foundation/sound/audio_setting_text_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/foundation/text/game_text_service.h"
#include "testkit/case_name.h"
#include "testkit/game/recording_analytics.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using Names = std::vector<std::string>;

using RecordingProvider = testkit::RecordingAnalytics;

/// The settings screen's sound toggle with its label and image, under player "p1".
struct SoundToggle {
    textsound::World w;
    std::shared_ptr<RecordingProvider> analytics = std::make_shared<RecordingProvider>();
    AudioSettingTextController* toggle = nullptr;
    GameText* label = nullptr;
    engine::Image* image = nullptr;

    explicit SoundToggle(std::optional<int> storedAudioOn) {
        textsound::AddTable(TextLanguage::English, TextLanguage::English,
                            {{"sound_on", "Sound on"}, {"sound_off", "Sound off"}})
            ->fontTypes = {{GameTextCollection::FontType::NormalFont, engine::Font::Create("Body")}};
        w.world.Spawn<GameTextService>("GlobalComponents");
        GameAnalytics::SetAnalyticsProvider(analytics);
        engine::PlayerPrefs::SetString(SharedPlayerPrefs::kPlayerIdKey, "p1");
        // Written under the raw key, player ID plus suffix, before the controller exists. A
        // nullopt leaves the key absent, which is a case of its own and differs from a stored 0.
        if (storedAudioOn) engine::PlayerPrefs::SetInt("p1_AudioOn", *storedAudioOn);

        engine::GameObject* labelObject = w.world.Create("SoundLabel");
        labelObject->AddComponent<engine::Text>();
        label = labelObject->AddComponent<GameText>();
        image = w.world.Create("SoundIcon")->AddComponent<engine::Image>();
        engine::GameObject* object = w.world.Create("SoundToggle");
        toggle = object->AddComponent<AudioSettingTextController>();
        toggle->textIdOn = "sound_on";
        toggle->textIdOff = "sound_off";
        toggle->onImage = MakeSprite();
        toggle->offImage = MakeSprite();
        toggle->audioGameText = label;
        toggle->audioImage = image;
        w.world.Step();
        // Middleware calls made while starting up are dropped, so Posts lists those caused by
        // toggling.
        w.sound().ClearLog();
    }

    static engine::Sprite* MakeSprite() {
        // Each call makes a new sprite, so comparing pointers tells the on image from the off
        // image.
        return engine::Sprite::Create(engine::Texture2D::Create(4, 4), engine::Rect{0.0f, 0.0f, 4.0f, 4.0f});
    }
    std::string Shown() const { return label->uiText()->text; }
    /// What a restart would read: unsaved values are lost.
    int StoredAfterRestart() {
        engine::PlayerPrefs::SimulateKill();
        // The default -99 is neither 0 nor 1, so a setting that was not saved cannot pass for a
        // saved one.
        return engine::PlayerPrefs::GetInt("p1_AudioOn", -99);
    }
};

struct StoredCase {
    const char* name;
    std::optional<int> stored;
    bool audioOn;

    // Makes GoogleTest print the case name in place of the struct's bytes.
    friend void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }
};

class StoredAudioSetting : public ::testing::TestWithParam<StoredCase> {};

// The setting is on for 1 or an absent key; 2 and -1 read as off, so the rule is equality with 1,
// not non-zero. The static reader has to agree with the controller's field.
TEST_P(StoredAudioSetting, OnlyOneMeansOn) {
    const StoredCase& c = GetParam();
    SoundToggle t(c.stored);
    EXPECT_EQ(t.toggle->audioOn, c.audioOn);
    EXPECT_EQ(AudioSettingTextController::IsAudioOnInPrefs(), c.audioOn);
    EXPECT_EQ(t.Shown(), c.audioOn ? "Sound on" : "Sound off");
    EXPECT_EQ(t.image->overrideSprite, c.audioOn ? t.toggle->onImage : t.toggle->offImage);
}

INSTANTIATE_TEST_SUITE_P(AudioSettingTextController, StoredAudioSetting,
                         ::testing::Values(StoredCase{"AbsentReadsAsOn", std::nullopt, true},
                                           StoredCase{"OneIsOn", 1, true}, StoredCase{"ZeroIsOff", 0, false},
                                           StoredCase{"TwoIsOff", 2, false},
                                           StoredCase{"MinusOneIsOff", -1, false}),
                         testkit::CaseName());

TEST(AudioSettingTextController, TogglingTwiceMutesThenUnmutesSavingEachTime) {
    SoundToggle t(std::nullopt);

    // An absent key starts as on, so the first call mutes and saves 0, and the second unmutes and
    // saves 1.
    t.toggle->InvertAudioSettings();
    EXPECT_EQ(t.Shown(), "Sound off");
    EXPECT_EQ(t.image->overrideSprite, t.toggle->offImage);
    EXPECT_EQ(t.StoredAfterRestart(), 0);

    t.toggle->InvertAudioSettings();
    EXPECT_EQ(t.Shown(), "Sound on");
    EXPECT_EQ(t.StoredAfterRestart(), 1);

    EXPECT_EQ(t.w.Posts(), (Names{"game_all_mute@SoundToggle", "game_all_unmute@SoundToggle"}));
    EXPECT_EQ(t.analytics->events,
              (Names{"audioMuteState isAudioOn False", "audioMuteState isAudioOn True"}));
}

TEST(AudioSettingTextController, WithoutAnalyticsProviderTheToggleStillWorks) {
    SoundToggle t(1);
    // The test keeps its own pointer to the detached recorder, so the recorder's empty event list
    // shows that the toggle reported nothing to it.
    GameAnalytics::SetAnalyticsProvider(nullptr);
    t.toggle->InvertAudioSettings();
    EXPECT_FALSE(t.toggle->audioOn);
    EXPECT_TRUE(t.analytics->events.empty());
}

TEST(AudioSettingTextController, MissingLabelIsReportedAndTheSettingStillWorks) {
    textsound::World w;
    w.world.log().ExpectError("no label");
    auto* toggle = w.world.Spawn<AudioSettingTextController>("SoundToggle");
    w.world.Step();
    toggle->InvertAudioSettings();
    // With no stored value the setting starts on, so one toggle saves 0. The error count of 1
    // shows that toggling without a label adds no second report.
    EXPECT_EQ(SharedPlayerPrefs::GetInt(AudioSettingTextController::AudioPrefString, -99), 0);
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), 1);
}

}  // namespace
