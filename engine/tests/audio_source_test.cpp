// The engine audio source: playing lasts the clip's length of unscaled time, Stop and the test hook end
// it at once, and every call is logged in order with its volume.

#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/animation/register_animation_types.h"
#include "engine/core/time.h"
#include "testkit/animation_fixture.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        RegisterAnimationTypes();
        AudioClip* cry = testkit::MakeAsset<AudioClip>("Cry");
        cry->length = 1.0f;
        source = world.Spawn<AudioSource>("Child");
        source->clip = cry;
    }

    // Each step advances 0.25 seconds, so the one-second clip lasts four steps.
    testkit::TestWorld world{0.25f};
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfUnscaledTimeEvenAtTimeScaleZero) {
    Time::SetTimeScale(0.0f);
    world.Step();
    source->Play();
    // Playback is checked at 0, 0.25, 0.5 and 0.75 seconds; the fourth step reaches 1.0 and ends
    // it. Scaled time stands still throughout, so only unscaled time can bring that about.
    for (int frame = 1; frame <= 4; ++frame) {
        EXPECT_TRUE(source->isPlaying()) << "before frame " << frame;
        world.Step();
    }
    EXPECT_FALSE(source->isPlaying());

    // Ten steps are 2.5 seconds, well past the clip's end, so only looping can keep it playing.
    source->loop = true;
    source->Play();
    world.Step(10);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopAndEndPlaybackEndItAtOnce) {
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->EndPlayback();
    EXPECT_FALSE(source->isPlaying());

    // Without a clip, Play warns and starts nothing.
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "Play without a clip"));
}

TEST_F(AudioSourceTest, TheLogKeepsCallsAndVolumesInOrder) {
    source->volume = 0.25f;
    source->Play();
    // An entry holds the volume at the moment of its call: entry 0 keeps 0.25 although the source
    // has moved on to 0.5. A Play during playback is logged as well.
    source->volume = 0.5f;
    source->Play();
    source->Stop();
    const auto& log = AudioSource::CallLog();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ(AudioSourceCallKind::Play, log[0].kind);
    EXPECT_EQ(0.25f, log[0].volume);
    EXPECT_EQ("Cry", log[0].clipName);
    EXPECT_EQ(0.5f, log[1].volume);
    EXPECT_EQ(AudioSourceCallKind::Stop, log[2].kind);
    EXPECT_EQ(source, log[2].source.Get());
}

}  // namespace
