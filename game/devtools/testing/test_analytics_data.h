#pragma once
// TestAnalyticsData: when it starts, sends a made-up but plausible play history as "levelComplete" and
// "chunkComplete" events, so the analytics pipeline can be tried without playing: how far the player
// got is drawn from the share of players finishing each level and chunk, and the times from normal
// distributions around the tables' averages. The tables are the defaults below; a scene may change
// them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

class TestAnalyticsData : public engine::Behaviour {
  public:
    std::vector<std::string> levelNames{"LevelOne", "LevelOnePlusOne", "LevelThree", "LevelSquaredTwo",
                                        "LevelGO"};
    /// Percent of players finishing each level.
    std::vector<int> numPlayersFinishLevel{90, 75, 60, 40, 35};
    std::vector<float> averageTimeToFinishLevelMins{10, 12, 20, 14, 10};
    std::vector<int> numChunksPerLevel{5, 4, 3, 4, 2};
    /// Every level's chunks, level by level.
    std::vector<std::string> chunkNames{
        "Chunk1", "Chunk2",  "Chunk3",   "Chunk4",  "Chunk5",   "CachoA",    "CachoB",     "CachoC", "CachoD",
        "TrozoI", "TrozoII", "TrozoIII", "Pedazo.", "Pedazo..", "Pedazo...", "Pedazo....", "Bit",    "Byte"};
    /// Per level, the share of its players who finish each of its chunks.
    std::vector<std::vector<float>> finishRatesForChunk{{1.0f, 0.9f, 0.8f, 0.7f, 0.65f},
                                                        {1.0f, 0.8f, 0.7f, 0.7f},
                                                        {1.0f, 0.6f, 0.5f},
                                                        {1.0f, 0.9f, 0.85f, 0.4f},
                                                        {1.0f, 0.8f}};
    /// One per chunk, in the order of chunkNames.
    std::vector<float> averageTimeToFinishChunksMins{1, 2, 2, 3, 2, 3, 2, 5, 2, 10, 3, 7, 4, 5, 3, 2, 7, 3};

    void Start() override { SendTestData(); }
    void SendTestData();

    /// A normally distributed number by the polar method.
    static float RandomNormal(float mean, float deviation);

    /// The uniform numbers in 0..1 every draw takes; none means the engine's random source.
    static void SetRandomSource(std::function<float()> source) { _source = std::move(source); }

  private:
    static float Uniform();
    /// An integer from min inclusive to max exclusive.
    static int UniformInt(int min, int max);
    /// The index of the last entry passed before the first whose finishing share r falls short of.
    static int LastReached(float r, const std::vector<float>& finishShares);

    static inline std::function<float()> _source;
};
