/*
 * Draws one player's run and posts an event for each level and chunk reached. Uniform feeds every
 * draw, LastReached turns a draw into how far the player got, and RandomNormal spreads the times.
 * The draws come in a fixed order, so with a set source a change in their order or number shifts
 * the later values.
 */
#include "game/devtools/testing/test_analytics_data.h"

#include <algorithm>
#include <cmath>

#include "engine/io/application.h"
#include "engine/math/random.h"
#include "game/editions/analytics/events/chunk_complete_event.h"
#include "game/editions/analytics/events/level_complete_event.h"
#include "tavik-common/core/Console/d.h"

float TestAnalyticsData::Uniform() {
    return _source ? _source() : engine::Random::value();
}

int TestAnalyticsData::UniformInt(int min, int max) {
    if (max <= min) return min;
    const int span = max - min;
    // A draw of exactly 1 would land on max: for 2 to 5 it gives 2 + 3, which the clamp cuts to 4.
    return min + std::min(static_cast<int>(Uniform() * static_cast<float>(span)), span - 1);
}

float TestAnalyticsData::RandomNormal(float mean, float deviation) {
    float u = 0.0f;
    float s = 0.0f;
    do {
        u = 2.0f * Uniform() - 1.0f;
        const float v = 2.0f * Uniform() - 1.0f;
        s = u * u + v * v;
        // s of 0 has no logarithm: drawn again, as the method's own bound would for s >= 1.
    } while (s >= 1.0f || s == 0.0f);
    // Draws of 0.75 and 0.5 make u 0.5 and s 0.25, so the factor is about 3.33 and the result lies
    // 1.67 deviations above the mean.
    return u * std::sqrt(-2.0f * std::log(s) / s) * deviation + mean;
}

// With shares 0.9, 0.75 and 0.6 the bounds are 0.1, 0.25 and 0.4, so an r of 0.3 first falls short
// at index 2 and gives 1. Falling short at index 0 gives 0, as does an empty table.
int TestAnalyticsData::LastReached(float r, const std::vector<float>& finishShares) {
    for (std::size_t i = 0; i < finishShares.size(); ++i)
        if (r < 1.0f - finishShares[i]) return i == 0 ? 0 : static_cast<int>(i) - 1;
    return std::max(0, static_cast<int>(finishShares.size()) - 1);
}

void TestAnalyticsData::SendTestData() {
    if (!engine::Application::IsPlaying()) {
        D::Error("Can only send data when playing");
        return;
    }
    const std::size_t levelCount =
        std::min({levelNames.size(), numPlayersFinishLevel.size(), averageTimeToFinishLevelMins.size(),
                  numChunksPerLevel.size(), finishRatesForChunk.size()});
    // LastReached gives 0 even for an empty table, so going on would read finishRatesForChunk[0]
    // out of range.
    if (levelCount == 0) return;
    std::vector<float> levelShares;
    for (std::size_t i = 0; i < levelCount; ++i) levelShares.push_back(numPlayersFinishLevel[i] / 100.0f);

    const int lastLevel = LastReached(Uniform(), levelShares);
    const int lastChunk = LastReached(Uniform(), finishRatesForChunk[lastLevel]);
    const bool repeatPlayer = Uniform() <= 0.05f;

    // A repeat player's draw of 0.41 gives ceil(2.05), so 3; a first-time player takes no draw
    // here.
    auto completedBefore = [&] { return repeatPlayer ? static_cast<int>(std::ceil(Uniform() * 5.0f)) : 0; };

    std::size_t offset = 0;
    for (int i = 0; i <= lastLevel; ++i) {
        const float levelMins = averageTimeToFinishLevelMins[i];
        const float minutes = RandomNormal(levelMins, levelMins * 0.25f);
        const int before = completedBefore();
        const bool headphones = UniformInt(0, 1) != 0;
        const float volume = static_cast<float>(UniformInt(0, 1));
        LevelCompleteEvent(levelNames[i], minutes, static_cast<int>(std::ceil(minutes)), before, headphones,
                           volume)
            .PostEvent();

        // Levels before the last go through their full chunk count; the last one stops at
        // lastChunk, which is an index, hence the + 1.
        const int chunks = i == lastLevel ? lastChunk + 1 : numChunksPerLevel[i];
        int posted = 0;
        for (int j = 0; j < chunks; ++j) {
            const std::size_t chunk = offset + static_cast<std::size_t>(j);
            // Tables shorter than the chunk counts say end the level's chunks rather than read past them.
            if (chunk >= chunkNames.size() || chunk >= averageTimeToFinishChunksMins.size()) break;
            const float chunkMins = averageTimeToFinishChunksMins[chunk];
            const float chunkMinutes = RandomNormal(chunkMins, chunkMins * 0.25f);
            const int chunkBefore = completedBefore();
            const bool chunkHeadphones = UniformInt(0, 1) != 0;
            const float chunkVolume = static_cast<float>(UniformInt(0, 1));
            ChunkCompleteEvent(levelNames[i], chunkNames[chunk], chunkMinutes,
                               static_cast<int>(std::ceil(chunkMinutes)), chunkBefore, chunkHeadphones,
                               chunkVolume)
                .PostEvent();
            ++posted;
        }
        // Places the next level's chunks in the flat tables: after five chunks of the first level,
        // the second starts at index 5.
        offset += static_cast<std::size_t>(posted);
    }
}
