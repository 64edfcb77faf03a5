// The special chapter's scene "KVR" as the host plays it alone with its input script: the story page
// shows and waits, the continue press posts the page sound once, and the launcher starts the chapter's
// one-scene level through the loading scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/text.h"
#include "platform/audio/sound_engine.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

// True when at least one line contains the text anywhere in it. It says nothing about how often or
// in what order lines appear.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TEST(KVRScene, TheScriptTurnsThePageOnceAndStartsTheChapterThroughTheLoadingScene) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = (std::filesystem::path(world.dataFolder()) / "data").string();
    options.serviceData = options.data + "-service";
    options.scene = "KVR";
    options.input = options.content + "/input/KVR.json";
    options.frames = 420;
    options.audioTrace = (world.dataFolder() / "audio_trace.txt").string();

    // What the page showed just before the continue press.
    std::string pageText;
    // This and the other two start at values the checks below reject, so a run that never reaches
    // the observed frame, or does not find the objects, fails the test.
    float pageAlpha = -1.0f;
    bool continueShown = false;
    auto observe = [&](int frame, bool) {
        // One frame of the 420 is sampled, after the page has appeared and before the script's
        // press takes it away.
        if (frame != 140) return;
        if (engine::GameObject* page = engine::GameObject::Find("Story Page")) {
            pageText = page->GetComponent<engine::Text>()->text;
            pageAlpha = page->GetComponent<engine::CanvasRenderer>()->GetAlpha();
        }
        // Being active does not make the group visible, since its alpha can still be fading. Both
        // are required: active through all its parents, and fully opaque.
        if (engine::GameObject* group = engine::GameObject::Find("Continue Group"))
            continueShown =
                group->activeInHierarchy() && group->GetComponent<engine::CanvasGroup>()->alpha() == 1.0f;
    };

    // The sound engine is a single shared instance, so entries from earlier use in this process
    // are dropped before the run.
    platform::audio::SoundEngine::Get().ClearLog();
    const hosttest::HostRun run = hosttest::RunHostForReport(options, observe);
    EXPECT_EQ(run.exitCode, 0);
    // The engine outlives the run, so its trace is switched off here, before the trace file is
    // read below.
    platform::audio::SoundEngine::Get().DisableTrace();
    const std::vector<std::string>& lines = run.lines;

    // Fatal, because the next check reads the first line.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("scene loaded: KVR")) << lines[0];
    EXPECT_EQ(pageText, "In the mirewood the old paths sleep under the water, and wait.");
    EXPECT_FLOAT_EQ(pageAlpha, 1.0f);
    EXPECT_TRUE(continueShown);

    // Only lines that begin with PostEvent and name the page sound are collected, so another kind
    // of trace line naming the same sound does not raise the count.
    std::vector<std::string> pageSounds;
    {
        std::ifstream trace(options.audioTrace);
        ASSERT_TRUE(trace) << options.audioTrace;
        for (std::string line; std::getline(trace, line);)
            if (line.starts_with("PostEvent") &&
                line.find("storyteller_mirewood_nextpage") != std::string::npos)
                pageSounds.push_back(line);
    }
    EXPECT_EQ(pageSounds.size(), 1u) << "one press, one page";

    // Each text may stand anywhere in the report; these checks prove that the steps happened, not
    // their order.
    EXPECT_TRUE(Has(lines, "bookmark: Load KVR"));
    EXPECT_TRUE(Has(lines, "scene scenes/Loading.json"));
    EXPECT_TRUE(Has(lines, "scene scenes/KVRChapter.json"));
}

}  // namespace
