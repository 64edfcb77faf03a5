#include "engine/assets/resources.h"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/scriptable_object.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/reflect/json_record.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

struct State {
    std::string root = "content/resources";
    // (name, type or null) -> asset. A text asset and a data asset of one file are two entries.
    std::map<std::pair<std::string, const TypeInfo*>, Ref<Object>> cache;
    std::map<std::string, Resources::AssetReader, std::less<>> readers;
};

State& S() {
    static State s;
    return s;
}

// Data assets name other data assets only; scene-local references do not exist in an asset file.
class AssetRefs final : public IRefResolver {
  public:
    Object* ResolveLocal(std::int64_t, const TypeInfo*) override { return nullptr; }
    Object* ResolveAsset(std::string_view name, const TypeInfo* target) override {
        return Resources::LoadObject(name, target);
    }
};

std::optional<std::string> FileFor(std::string_view name, std::string_view extension) {
    if (name.empty()) return std::nullopt;
    return Path::SafeCombine(S().root, std::string(name) + std::string(extension));
}

// A text asset is the file with that name and any extension; the common ones are tried first.
std::optional<std::string> FindTextFile(std::string_view name) {
    for (std::string_view ext : {".txt", ".json", ".bytes", ".csv", ""}) {
        auto file = FileFor(name, ext);
        if (file && File::FileExists(*file)) return file;
    }
    const std::string folder = Path::GetDirectoryName(Path::Combine(S().root, std::string(name)));
    const std::string base = Path::GetFileName(std::string(name));
    if (!File::DirectoryExists(folder)) return std::nullopt;
    for (const std::string& f : File::ListFiles(folder, "*")) {
        const std::string fileName = Path::GetFileName(f);
        if (fileName.size() > base.size() && fileName.compare(0, base.size(), base) == 0 &&
            fileName[base.size()] == '.')
            return f;
    }
    return std::nullopt;
}

Object* LoadText(std::string_view name) {
    auto file = FindTextFile(name);
    if (!file) return nullptr;
    auto text = File::ReadAllText(*file);
    if (!text) return nullptr;
    auto* asset = Object::Create<TextAsset>();
    asset->name = Path::GetFileName(std::string(name));
    asset->SetContent(std::move(*text));
    return asset;
}

Object* LoadData(std::string_view name, const TypeInfo* wanted) {
    auto file = FileFor(name, ".json");
    if (!file || !File::FileExists(*file)) return nullptr;
    auto text = File::ReadAllText(*file);
    if (!text) return nullptr;
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        Log::Error("Resource '" + std::string(name) +
                   "' is not a data asset: expected {\"type\": ..., \"fields\": {...}}");
        return nullptr;
    }
    const std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr) {
        Log::Error("Resource '" + std::string(name) + "' names an unknown type '" + typeName + "'");
        return nullptr;
    }
    if (wanted != nullptr && !wanted->IsAssignableFrom(*type)) return nullptr;  // another type: none, quietly
    if (auto reader = S().readers.find(typeName); reader != S().readers.end()) {
        const auto fields = doc.find("fields");
        Object* asset = reader->second(name, fields != doc.end() ? *fields : Json::object());
        if (asset != nullptr) asset->name = Path::GetFileName(std::string(name));
        return asset;
    }
    Object* asset = type->NewObject();
    if (asset == nullptr) {
        Log::Error("Resource '" + std::string(name) + "': type '" + typeName +
                   "' cannot be made as an asset");
        return nullptr;
    }
    asset->name = Path::GetFileName(std::string(name));
    if (auto fields = doc.find("fields"); fields != doc.end()) {
        AssetRefs refs;
        JsonReadOptions options;
        options.refs = &refs;
        options.context = "Resource '" + std::string(name) + "': ";
        options.report = [](LogLevel, const std::string& line) { Log::Error(line); };
        ReadFields(type->FromObject(asset), *type, *fields, options);
    }
    if (auto* data = dynamic_cast<ScriptableObject*>(asset)) data->OnAfterLoad();
    return asset;
}

}  // namespace

void Resources::SetRoot(std::string folder) {
    S().root = std::move(folder);
}
const std::string& Resources::root() {
    return S().root;
}

void Resources::SetReader(std::string_view fullTypeName, AssetReader reader) {
    auto& readers = S().readers;
    if (reader == nullptr)
        readers.erase(std::string(fullTypeName));
    else
        readers[std::string(fullTypeName)] = reader;
}

Object* Resources::LoadObject(std::string_view name, const TypeInfo* type) {
    auto& s = S();
    auto key = std::make_pair(std::string(name), type);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        if (Object* cached = it->second.Get()) return cached;
        s.cache.erase(it);  // destroyed since: load it again
    }
    const TypeInfo* textType = TypeRegistry::FindFor<TextAsset>();
    Object* asset = (type != nullptr && type == textType) ? LoadText(name) : LoadData(name, type);
    if (asset == nullptr && type == nullptr) asset = LoadText(name);
    if (asset != nullptr) s.cache[key] = Ref<Object>(asset);
    return asset;
}

void Resources::Add(std::string_view name, Object* asset) {
    if (!IsAlive(asset)) return;
    S().cache[std::make_pair(std::string(name), TypeRegistry::TypeOf(*asset))] = Ref<Object>(asset);
    S().cache[std::make_pair(std::string(name), nullptr)] = Ref<Object>(asset);
}

int Resources::UnloadUnusedAssets() {
    // Nothing here runs short of memory: assets stay cached until unloaded by name or destroyed.
    SceneManager::UnloadUnusedAssets();
    int dead = 0;
    for (auto it = S().cache.begin(); it != S().cache.end();) {
        if (!it->second) {
            it = S().cache.erase(it);
            ++dead;
        } else {
            ++it;
        }
    }
    return dead;
}

void Resources::UnloadAsset(Object* asset) {
    if (!IsAlive(asset)) return;
    for (auto it = S().cache.begin(); it != S().cache.end();) {
        it = it->second.Get() == asset ? S().cache.erase(it) : std::next(it);
    }
    Object::DestroyImmediate(asset);
}

void Resources::Reset() {
    auto& s = S();
    std::vector<Ref<Object>> assets;
    for (auto& [key, ref] : s.cache) assets.push_back(ref);
    s.cache.clear();
    for (auto& ref : assets)
        if (Object* a = ref.Get()) Object::DestroyImmediate(a);
}

}  // namespace engine
