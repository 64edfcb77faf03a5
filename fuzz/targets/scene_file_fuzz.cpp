// Scene files: the input is one scene document, loaded the way the host loads a scene (objects,
// components of every registered type, fields, references within the file and to the fuzz folder's data
// assets, set-up and enable), then torn down.

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/scene/scene_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {
std::string g_text;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    Resources::SetRoot(fuzz::AssetsFolder());
    g_text.assign(fuzz::AsText(data, size));
    SceneSource source;
    source.exists = [](const std::string&) { return true; };
    source.build = [](Scene& scene, const std::string&) {
        return SceneFiles::BuildFromText(scene, g_text, scene.name);
    };
    SceneManager::SetSceneSource(std::move(source));
    SceneManager::LoadSceneImmediate("Fuzzed");
    fuzz::ResetEngine();
    return 0;
}
