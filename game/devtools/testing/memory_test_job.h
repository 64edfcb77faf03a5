#pragma once
// MemoryTestJob: keeps, per scene, the highest device, texture and level-geometry memory seen at its
// checkpoints' commits, and uploads the three tables at the end of the suite. Scenes keep the order in
// which they were first seen.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/devtools/testing/test_job.h"

class MemoryTestJob : public TestJob {
  public:
    static constexpr std::string_view UPLOAD_ACTION = "upload";
    static constexpr std::string_view FILE_FILTER = "text/csv";
    /// The hide flags of the engine's own textures, which the count leaves out: hidden and never saved
    /// (61), the same and hidden in the inspector (63), and kept loaded unreferenced (45).
    static constexpr int kHiddenTextureFlags[] = {61, 63, 45};

    /// Scene name and value, in first-seen order.
    template <class V>
    struct SceneTable {
        std::vector<std::pair<std::string, V>> entries;
        /// Stores the larger of the stored and the new value (the new one for a new scene).
        void KeepMax(const std::string& scene, V value);
        const V* Find(std::string_view scene) const;
    };

    SceneTable<std::uint64_t> maxMemUsage;
    SceneTable<float> maxTextureMemUsage;
    SceneTable<float> maxGeoMemUsage;

    bool JobFinished() override { return true; }
    void CompletedCheckpoint(std::string sceneName, std::string checkpointName) override;
    void CompletedTestSuite() override;

    /// Megabytes held by every loaded texture, the engine's hidden ones left out.
    static float GetTextureMemoryUsage();
    /// Megabytes held by every loaded level block.
    static float GetGeoBlockMemoryUsage();

    /// Starts the three uploads together: "MemoryPressure", "TexturePressure", "GeoPressure".
    void FormatAndSendPerformanceData();
    /// "scene,scene,\nvalue,value,\n".
    std::string FormatMaxMemData() const;
    std::string FormatMaxTexMemData() const;
    std::string FormatGeoMemData() const;
};
