// Materials as data assets: the file form loads through Resources and scene files name it by
// {"asset": name}; each fault is an error line naming the asset, and the rest of the material loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/engine_types.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Writes material JSON into the test world's data folder, loads it through Resources and checks
// the resulting Material field by field. The fixture points the Resources root at that folder for
// the length of a test, so the name given to Write is also the name given to Load. One test covers
// a full file and an empty one. The other covers bad values, which cost an error line each while
// their neighbours still load, and an unknown shader, which yields no material.
class MaterialFiles : public ::testing::Test {
  protected:
    MaterialFiles() {
        RegisterEngineTypes();
        // Read before SetRoot replaces it, or the destructor would have no old root to put back.
        _previousRoot = Resources::root();
        Resources::SetRoot(world.dataFolder().string());
    }
    // Runs before the world member is destroyed, so Resources has left the world's folder by the
    // time the world goes.
    ~MaterialFiles() override { Resources::SetRoot(_previousRoot); }

    // The fields text is pasted in unchanged, so it must be a whole JSON object. The name may hold
    // folders, which are created first.
    void Write(const std::string& name, const std::string& fields) {
        const auto file = world.dataFolder() / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a Load follows.
        std::ofstream(file) << R"({"type": "engine.Material", "fields": )" + fields + "}";
    }

    testkit::TestWorld world;

  private:
    std::string _previousRoot;
};

}  // namespace

TEST_F(MaterialFiles, AFileGivesItsShaderValuesKeywordsAndQueue) {
    Write("Materials/Lamp", R"({"shader": "Varrow/Uber",
        "colors": {"_Color": {"r": 1, "g": 0.5, "b": 0.25, "a": 0.5}, "_Tint": {"g": 1}},
        "floats": {"_GlowAmount": 0.75}, "keywords": ["GLOW_ON", "TEXTURE_ON"], "renderQueue": 3000})");
    Material* lamp = Resources::Load<Material>("Materials/Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->name, "Lamp");
    EXPECT_EQ(lamp->shader(), Shader::Find(Shader::kUberName));
    EXPECT_EQ(lamp->color(), Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(lamp->GetColor("_Tint"), Color(0, 1, 0, 0));  // channels left out keep the default
    EXPECT_FLOAT_EQ(lamp->GetFloat("_GlowAmount"), 0.75f);
    EXPECT_TRUE(lamp->IsKeywordEnabled("GLOW_ON"));
    EXPECT_TRUE(lamp->IsKeywordEnabled("TEXTURE_ON"));
    EXPECT_EQ(lamp->renderQueue(), 3000);
    EXPECT_EQ(Resources::Load<Material>("Materials/Lamp"), lamp);  // one shared asset

    // Only the shader named: its defaults, its queue, the game's shader when none is named.
    Write("Plain", "{}");
    Material* plain = Resources::Load<Material>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->shader(), Shader::Find(Shader::kUberName));
    EXPECT_EQ(plain->color(), Color::white);
    EXPECT_EQ(plain->renderQueue(), RenderQueue::Geometry);
}

TEST_F(MaterialFiles, FaultsAreErrorLinesAndTheRestLoads) {
    world.log().ExpectError("Material asset 'Broken': float '_Fill' is not a number");
    world.log().ExpectError(
        "Material asset 'Broken': colour '_Color' has a channel 'g' that is not a number");
    world.log().ExpectError("Material asset 'Broken': \"renderQueue\" is not a whole number");
    Write("Broken",
          R"({"colors": {"_Color": {"r": 0.5, "g": "green"}}, "floats": {"_Fill": "full", "_GlowAmount": 1},
        "renderQueue": 2.5})");
    Material* broken = Resources::Load<Material>("Broken");
    ASSERT_NE(broken, nullptr);
    // Only r was readable. The bad g and the missing b and a keep the 1 of the white default.
    EXPECT_EQ(broken->color(), Color(0.5f, 1, 1, 1));
    EXPECT_FLOAT_EQ(broken->GetFloat("_GlowAmount"), 1.0f);
    EXPECT_EQ(broken->renderQueue(), RenderQueue::Geometry);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 3);

    world.log().ExpectError("Material asset 'Unknown': unknown shader 'Nowhere/Shader'; no material is made");
    Write("Unknown", R"({"shader": "Nowhere/Shader", "colors": {"_Color": {"r": 1}}})");
    EXPECT_EQ(Resources::Load<Material>("Unknown"), nullptr);
}
