// The determinism golden value: the shipped sample level and its input script, played by the host for
// 600 fixed-time frames, hashed over everything a player or a file would show: every object's pose,
// the links of the walkable graph, the walkers' commands and paths, the host's report, the files it
// wrote, and the pixels of three drawn frames. Two runs in one process must agree, and the value is
// pinned so a change that alters the game by accident shows here.
//
// When a change is meant to alter the game, run this test, check that the new behaviour is the one
// intended, and replace kGolden with the value the failure prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/nav_report.h"
#include "app/tests/host_run.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/path.h"
#include "engine/render/frame_buffer.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_service.h"
#include "testkit/test_world.h"

namespace {

constexpr std::uint64_t kGolden = 0xd70921eb416d0a17ull;

/// 64-bit FNV-1a over the bytes fed to it.
class Fnv {
  public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _value ^= bytes[i];
            _value *= 0x100000001b3ull;
        }
    }
    void Text(const std::string& text) {
        Bytes(text.data(), text.size());
        Bytes("\0", 1);
    }
    void Float(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Int(std::int64_t value) { Bytes(&value, sizeof value); }
    std::uint64_t value() const { return _value; }

  private:
    std::uint64_t _value = 0xcbf29ce484222325ull;
};

using hosttest::ContentFolder;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void HashObjects(Fnv& hash) {
    std::vector<engine::GameObject*> tree;
    engine::SceneManager::ForEachLoadedScene([&](engine::Scene& scene) {
        hash.Text(scene.name);
        for (engine::GameObject* root : scene.rootObjects()) {
            tree.clear();
            root->CollectHierarchy(tree);
            for (const engine::GameObject* object : tree) {
                hash.Text(object->name);
                hash.Int(object->activeInHierarchy() ? 1 : 0);
                const engine::Vector3 position = object->transform()->position();
                const engine::Quaternion rotation = object->transform()->rotation();
                for (float value :
                     {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w})
                    hash.Float(value);
            }
        }
    });
}

void HashLinks(Fnv& hash, app::NavReport& names) {
    const engine::Ref<NavService> service = NavService::Instance();
    if (service.Get() == nullptr) return;
    std::vector<std::string> links;
    for (const NavEdgeLink* link : service->navLinks()) {
        if (link->a == nullptr || link->b == nullptr) continue;
        std::string a = names.FaceName(link->a->navFace);
        std::string b = names.FaceName(link->b->navFace);
        if (b < a) std::swap(a, b);
        links.push_back(a + "|" + b + "|" + std::to_string(static_cast<int>(link->navLinkType)));
    }
    std::sort(links.begin(), links.end());
    for (const std::string& link : links) hash.Text(link);
}

void HashWalkers(Fnv& hash, app::NavReport& names) {
    std::vector<AIWalkerCharacter*> walkers;
    engine::FindObjectsOfType(walkers);
    for (const AIWalkerCharacter* walker : walkers) {
        hash.Text(walker->gameObject()->name);
        const auto* locomotion =
            dynamic_cast<const SubtractedCharacterLocomotion*>(walker->baseCharLocomotion.Get());
        if (locomotion == nullptr) continue;
        hash.Text(names.FaceName(locomotion->currentFace()));
        hash.Text(names.FaceName(locomotion->GetDestination()));
        hash.Int(locomotion->isMoving() ? 1 : 0);
        const engine::Vector3 at = walker->transform()->position();
        // Millimetres: exact enough to catch a different walk, coarse enough to ignore float noise.
        for (const float axis : {at.x, at.y, at.z})
            hash.Int(static_cast<std::int64_t>(std::lround(axis * 1000.0f)));
    }
}

void HashFiles(Fnv& hash, const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::filesystem::path relative = std::filesystem::relative(file, root);
        hash.Text(relative.generic_string());
        // Frame images are hashed as pixels when drawn; their encoded bytes belong to the PNG library.
        if (file.extension() != ".png") hash.Text(ReadAll(file));
    }
}

/// One whole run of the sample level, hashed.
std::uint64_t PlaySampleLevel() {
    testkit::TestWorld world;
    app::HostOptions options;
    options.scene = "scenes/Sample.json";
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.input = engine::Path::Combine(options.content, "input/Sample.json");
    options.frames = 600;
    options.framesOut = (world.dataFolder() / "frames").string();
    options.every = 200;

    Fnv hash;
    app::NavReport names{[](const std::string&) {}};
    const auto observer = [&](int frame, bool drawn) {
        hash.Int(frame);
        HashObjects(hash);
        HashLinks(hash, names);
        HashWalkers(hash, names);
        if (drawn) {
            const engine::FrameBuffer& screen = engine::FrameBuffer::Screen();
            hash.Int(screen.width());
            hash.Int(screen.height());
            hash.Bytes(screen.color().data(), screen.color().size_bytes());
        }
    };

    hosttest::HostRun run = hosttest::RunHostForReport(options, observer);
    EXPECT_EQ(run.exitCode, 0);
    std::string& report = run.report;
    // The report names the frames folder, which differs from run to run.
    for (std::size_t at = report.find(options.framesOut); at != std::string::npos;
         at = report.find(options.framesOut, at))
        report.replace(at, options.framesOut.size(), "FRAMES");
    hash.Text(report);
    HashFiles(hash, world.dataFolder());
    return hash.value();
}

}  // namespace

TEST(Determinism, TheSampleLevelPlaysToItsGoldenHash) {
    const std::uint64_t first = PlaySampleLevel();
    const std::uint64_t second = PlaySampleLevel();
    EXPECT_EQ(first, second) << "two runs in one process differ";
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(first));
    EXPECT_EQ(first, kGolden) << "the sample level now hashes to " << text
                              << "; if the change is meant to alter the game, set kGolden to it";
}
