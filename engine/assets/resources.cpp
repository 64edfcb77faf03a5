#include "engine/assets/resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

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

/// Assets naming assets are loaded inside one another, a level of the stack each; a longer chain is a
/// broken or hostile content folder. The game's own chains are a few levels deep (a level map, its scene
/// lists, their event-link maps, the links).
constexpr std::size_t kMaxAssetNesting = 32;

struct Loading {
    std::string file;  ///< the normalised path, so two spellings of one asset meet
    std::string name;  ///< as the data named it, for the error line
};

struct State {
    std::string root = "content/resources";
    // (name, type or null) -> asset. A text asset and a data asset of one file are two entries.
    std::map<std::pair<std::string, const TypeInfo*>, Ref<Object>> cache;
    std::map<std::string, Resources::AssetReader, std::less<>> readers;
    /// Data assets whose fields are being read, outermost first.
    std::vector<Loading> loading;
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
    Object* ResolveFieldAsset(std::string_view name, const TypeInfo* target, ObjectFilter accepts) override {
        return Resources::LoadObject(name, target, accepts);
    }
};

/// Marks a data asset as loading while its fields are read.
class LoadingScope {
  public:
    LoadingScope(std::string file, std::string_view name) {
        S().loading.push_back({std::move(file), std::string(name)});
    }
    ~LoadingScope() { S().loading.pop_back(); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
};

/// Refuses, with an error line, a load that would come back to an asset being loaded or nest too deep.
bool MayLoad(const std::string& file, std::string_view name) {
    const auto& loading = S().loading;
    const auto same =
        std::find_if(loading.begin(), loading.end(), [&](const Loading& l) { return l.file == file; });
    if (same == loading.end() && loading.size() < kMaxAssetNesting) return true;
    std::string chain;
    for (auto it = same == loading.end() ? loading.begin() : same; it != loading.end(); ++it)
        chain += "'" + it->name + "' -> ";
    chain += "'" + std::string(name) + "'";
    if (same != loading.end())
        Log::Error("Resource '" + std::string(name) + "' names itself through " + chain +
                   "; the reference is left empty");
    else
        Log::Error("Resource '" + std::string(name) + "': assets naming assets nest deeper than " +
                   std::to_string(kMaxAssetNesting) + " (" + chain + "); the reference is left empty");
    return false;
}

/// The asset's path without extension, confined to the resources folder; none (with an error line) for a
/// name that leaves it.
std::optional<std::string> BaseFor(std::string_view name) {
    if (name.empty()) return std::nullopt;
    return Path::SafeCombine(S().root, name);
}

/// A file that exists and really lies in the resources folder. Its folder is the one of a confined name
/// (BaseFor), so only a link in the file's own place can lead out, and only a link needs the full check.
bool IsAssetFile(const std::string& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return false;
    if (S_ISREG(info.st_mode)) return true;
    return S_ISLNK(info.st_mode) && File::FileExists(file) && Path::IsInside(S().root, file);
}

// A text asset is the file with that name and any extension; the common ones are tried first.
std::optional<std::string> FindTextFile(const std::string& base) {
    for (std::string_view ext : {".txt", ".json", ".bytes", ".csv", ""}) {
        std::string file = base + std::string(ext);
        if (IsAssetFile(file)) return file;
    }
    const std::string folder = Path::GetDirectoryName(base);
    const std::string stem = Path::GetFileName(base);
    if (stem.empty() || !File::DirectoryExists(folder)) return std::nullopt;
    for (const std::string& f : File::ListFiles(folder, "*")) {
        const std::string fileName = Path::GetFileName(f);
        if (fileName.size() > stem.size() && fileName.compare(0, stem.size(), stem) == 0 &&
            fileName[stem.size()] == '.' && IsAssetFile(f))
            return f;
    }
    return std::nullopt;
}

Object* LoadText(std::string_view name, const std::string& base) {
    auto file = FindTextFile(base);
    if (!file) return nullptr;
    auto text = File::ReadAllText(*file);
    if (!text) return nullptr;
    auto* asset = Object::Create<TextAsset>();
    asset->name = Path::GetFileName(std::string(name));
    asset->SetContent(std::move(*text));
    return asset;
}

/// `refused` is set when the load was cut (a cycle, too deep): the name must not load as text instead.
Object* LoadData(std::string_view name, const std::string& base, const TypeInfo* wanted, ObjectFilter accepts,
                 bool& refused) {
    const std::string fileName = base + ".json";
    if (!IsAssetFile(fileName)) return nullptr;
    const std::string file = std::filesystem::path(fileName).lexically_normal().string();
    if (!MayLoad(file, name)) {
        refused = true;
        return nullptr;
    }
    auto text = File::ReadAllText(file);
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
    if (accepts != nullptr && !accepts(*asset)) {
        // Not what the caller takes: dropped before its fields (and the assets they name) are read.
        Object::DestroyImmediate(asset);
        return nullptr;
    }
    asset->name = Path::GetFileName(std::string(name));
    if (auto fields = doc.find("fields"); fields != doc.end()) {
        LoadingScope scope(file, name);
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

Object* Resources::LoadObject(std::string_view name, const TypeInfo* type, ObjectFilter accepts) {
    auto& s = S();
    auto key = std::make_pair(std::string(name), type);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        // Returned whatever its kind: the caller's own type check names what it found.
        if (Object* cached = it->second.Get()) return cached;
        s.cache.erase(it);  // destroyed since: load it again
    }
    const auto base = BaseFor(name);
    if (!base) return nullptr;
    const TypeInfo* textType = TypeRegistry::FindFor<TextAsset>();
    bool refused = false;
    Object* asset = (type != nullptr && type == textType) ? LoadText(name, *base)
                                                          : LoadData(name, *base, type, accepts, refused);
    if (asset == nullptr && type == nullptr && !refused) asset = LoadText(name, *base);
    if (asset != nullptr && accepts != nullptr && !accepts(*asset)) {
        Object::DestroyImmediate(asset);
        return nullptr;
    }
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
