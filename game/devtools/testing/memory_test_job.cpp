/*
 * Gathers a peak per scene for three memory figures and turns each table into a two-line CSV.
 * CompletedCheckpoint takes the samples and KeepMax folds them into the tables, which
 * CompletedTestSuite has formatted and handed to IntegrationUpload. The tables are not cleared
 * afterwards, so a second suite on the same job would start from the earlier peaks.
 */
#include "game/devtools/testing/memory_test_job.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/loaded_objects.h"
#include "engine/render/texture.h"
#include "game/devtools/testing/integration_upload.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_face.h"
#include "tavik-common/device-utils/device_utils.h"

namespace {

constexpr float kBytesPerMegabyte = 1024.0f * 1024.0f;

std::string ToText(std::uint64_t value) {
    return std::to_string(value);
}

// The shortest text that reads back as the same float ("50", "12.5").
std::string ToText(float value) {
    // The shortest text of a float fits well within 32 characters. to_chars writes no terminator,
    // so result.ptr marks the end.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Entries ("A", 50) and ("B", 12.5) give "A,B,\n50,12.5,\n", with a comma after the last cell too;
// an empty table gives two bare line ends.
template <class V>
std::string FormatTable(const MemoryTestJob::SceneTable<V>& table) {
    std::string names;
    std::string values;
    for (const auto& [scene, value] : table.entries) {
        names += scene + ",";
        values += ToText(value) + ",";
    }
    return names + "\n" + values + "\n";
}

// What a block holds at run time: the object itself, its face slots and its name.
std::uint64_t RuntimeMemorySize(const GeoBlock& block) {
    return sizeof(GeoBlock) + block.faces.capacity() * sizeof(engine::Ref<GeoFace>) + block.name.capacity();
}

}  // namespace

// A linear search keeps one entry per scene name and leaves the order alone; samples of 40, 55 and
// 50 for one scene end up as 55.
template <class V>
void MemoryTestJob::SceneTable<V>::KeepMax(const std::string& scene, V value) {
    for (auto& [name, stored] : entries) {
        if (name == scene) {
            stored = std::max(stored, value);
            return;
        }
    }
    entries.emplace_back(scene, value);
}

// The pointer leads into the vector, so a later KeepMax that appends a scene can leave it
// dangling.
template <class V>
const V* MemoryTestJob::SceneTable<V>::Find(std::string_view scene) const {
    for (const auto& [name, stored] : entries)
        if (name == scene) return &stored;
    return nullptr;
}

// The member bodies live in this source file, so other files can link only against the two value
// types instantiated here.
template struct MemoryTestJob::SceneTable<std::uint64_t>;
template struct MemoryTestJob::SceneTable<float>;

void MemoryTestJob::CompletedCheckpoint(std::string sceneName, std::string) {
    maxMemUsage.KeepMax(sceneName, TavikCommon::DeviceUtils::Instance().GetMemoryUsage());
    maxTextureMemUsage.KeepMax(sceneName, GetTextureMemoryUsage());
    maxGeoMemUsage.KeepMax(sceneName, GetGeoBlockMemoryUsage());
}

float MemoryTestJob::GetTextureMemoryUsage() {
    std::uint64_t bytes = 0;
    for (const engine::Texture* texture : engine::FindLoadedObjectsOfType<engine::Texture>()) {
        // The whole flag value must match; a texture that shares only some of the bits is still
        // counted.
        const int flags = texture->hideFlags;
        if (std::find(std::begin(kHiddenTextureFlags), std::end(kHiddenTextureFlags), flags) !=
            std::end(kHiddenTextureFlags))
            continue;
        bytes += texture->memorySize();
    }
    return static_cast<float>(bytes) / kBytesPerMegabyte;
}

float MemoryTestJob::GetGeoBlockMemoryUsage() {
    std::uint64_t bytes = 0;
    for (const GeoBlock* block : engine::FindLoadedObjectsOfType<GeoBlock>())
        bytes += RuntimeMemorySize(*block);
    return static_cast<float>(bytes) / kBytesPerMegabyte;
}

void MemoryTestJob::CompletedTestSuite() {
    FormatAndSendPerformanceData();
}

void MemoryTestJob::FormatAndSendPerformanceData() {
    // Three transfers in flight at once, each polled by its own routine.
    StartCoroutine(IntegrationUpload::UploadData(FormatMaxMemData(), "MemoryPressure"));
    StartCoroutine(IntegrationUpload::UploadData(FormatMaxTexMemData(), "TexturePressure"));
    StartCoroutine(IntegrationUpload::UploadData(FormatGeoMemData(), "GeoPressure"));
}

std::string MemoryTestJob::FormatMaxMemData() const {
    return FormatTable(maxMemUsage);
}

std::string MemoryTestJob::FormatMaxTexMemData() const {
    return FormatTable(maxTextureMemUsage);
}

std::string MemoryTestJob::FormatGeoMemData() const {
    return FormatTable(maxGeoMemUsage);
}
