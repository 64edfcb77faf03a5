/*
 * Turns JSON scene text into live objects and gives SceneManager a source that reads such text
 * from the content folder. BuildFromText parses the text and lets a Builder make the whole
 * hierarchy, while ids go into SceneRefs and field blocks onto a pending list. Only then does
 * ReadAllFields fill the fields, so a field can name an object that comes later in the file. The
 * pending entries point into the parsed document, which must stay alive and unchanged until they
 * are read.
 */
#include "engine/scene/scene_file.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/activation_batch.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/physics/layers.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// Deeper hierarchies are refused: building one, and every walk over it later (activation, transforms,
/// destruction), recurses once per level, and a hostile file nests far past what the stack holds. Scenes
/// nest a handful of levels (the sample level five).
constexpr int kMaxObjectDepth = 128;

/// A JSON value for an error line: scalars as written, lists and objects by their size (writing them out
/// recurses as deep as they nest).
std::string Describe(const Json& value) {
    if (value.is_array()) return "a list of " + std::to_string(value.size()) + " items";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " members";
    constexpr std::size_t kShownChars = 80;
    // By default dump throws on text that is not valid UTF-8; the replace handler keeps an error
    // line from raising an error of its own. A text of 100 bytes is shown as its first 80 and
    // three dots.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kShownChars) text = text.substr(0, kShownChars) + "...";
    return text;
}

// A component's "fields" block, put off until all objects of the file exist.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    // Points into the parsed document and does not own it.
    const Json* fields;
    // Kept for the error lines of the second pass.
    std::string objectName;
};

// Binds {"ref": id} to the file's objects and {"asset": name} to data assets.
class SceneRefs final : public IRefResolver {
  public:
    // Filled while the objects are built and read only afterwards. A Ref whose object has been
    // destroyed gives null, which resolves like an unknown id.
    std::unordered_map<std::int64_t, Ref<Object>> byId;

    // Fits the object behind an id to the type of the field that names it. If id 1 is a "Door"
    // object with a Trigger component, a Trigger field given {"ref": 1} gets that Trigger, and a
    // GameObject field given the Trigger's id gets the Door. An unknown id gives null.
    Object* ResolveLocal(std::int64_t id, const TypeInfo* target) override {
        auto it = byId.find(id);
        if (it == byId.end()) return nullptr;
        Object* found = it->second.Get();
        // Without a target type there is nothing to fit, so the object is returned as found.
        if (found == nullptr || target == nullptr) return found;
        const TypeInfo* actual = TypeRegistry::TypeOf(*found);
        if (actual != nullptr && target->IsAssignableFrom(*actual)) return found;
        // A component field given an object (or another component of it) takes the first fitting component.
        GameObject* go = dynamic_cast<GameObject*>(found);
        if (go == nullptr)
            if (auto* c = dynamic_cast<Component*>(found)) go = c->gameObject();
        if (go == nullptr) return found;
        // This comes before the component search because a field of the object type wants the
        // owner itself, not one of its components.
        if (const TypeInfo* goType = TypeRegistry::FindFor<GameObject>();
            goType != nullptr && target == goType)
            return go;
        for (Component* c : go->components()) {
            const TypeInfo* ct = TypeRegistry::TypeOf(*c);
            if (ct != nullptr && target->IsAssignableFrom(*ct)) return c;
        }
        // Nothing fitted, and the object itself is returned. A result that is not null is
        // therefore no proof that it has the target type.
        return found;
    }

    Object* ResolveAsset(std::string_view name, const TypeInfo* target) override {
        return Resources::LoadObject(name, target);
    }
    Object* ResolveFieldAsset(std::string_view name, const TypeInfo* target, ObjectFilter accepts) override {
        return Resources::LoadObject(name, target, accepts);
    }
};

// Serves one load: BuildObject for each root, then ReadAllFields once. It keeps a reference to the
// scene and a view of its name, so both must outlive it.
class Builder {
  public:
    Builder(Scene& scene, std::string_view sceneName) : _scene(scene), _sceneName(sceneName) {}

    // Makes one object, then its components, then its children by recursion. A wrong member costs
    // an error line and leaves its default; only an entry that is not a JSON object is dropped
    // whole, along with its children.
    void BuildObject(const Json& node, Transform* parent, int depth) {
        if (!node.is_object()) {
            Error("", "an object entry is not a JSON object");
            return;
        }
        const std::string name = ReadText(node, "name", "GameObject", "GameObject");
        // A child gets its scene through its parent; a root has to be put into the scene by name.
        GameObject* go =
            parent != nullptr ? GameObject::Create(name, parent) : GameObject::CreateInScene(name, &_scene);
        Remember(node, go, name);
        go->layer = ReadLayer(node, name);
        go->tag = ReadText(node, "tag", "Untagged", name);
        if (auto it = node.find("transform"); it != node.end()) ReadPose(*it, go, name);
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean())
                Error(name, "\"active\" must be true or false");
            else if (!it->get<bool>())
                go->SetActive(false);
        }

        if (auto it = node.find("components"); it != node.end() && it->is_array()) {
            for (const Json& entry : *it) BuildComponent(entry, go, name);
        }
        if (auto it = node.find("children"); it != node.end() && it->is_array() && !it->empty()) {
            // Roots have depth 0, so an object at depth 127 is still built, as the 128th level,
            // but 127 + 1 reaches the limit and its children are left out. An empty list of
            // children at that depth is no error.
            if (depth + 1 >= kMaxObjectDepth) {
                Error(name, "children nested deeper than " + std::to_string(kMaxObjectDepth) +
                                " levels are left out");
                return;
            }
            for (const Json& child : *it) BuildObject(child, go->transform(), depth + 1);
        }
    }

    // The second pass. It must follow the last BuildObject, because an id that is not yet
    // remembered would resolve to null.
    void ReadAllFields() {
        for (const PendingFields& p : _pending) {
            JsonReadOptions options;
            options.refs = &_refs;
            options.context = std::string(_sceneName) + ", " + p.objectName + ": ";
            options.logContext = p.component;
            // The level is ignored, so whatever the field reader reports is logged as an error.
            options.report = [](LogLevel, const std::string& line) { Log::Error(line); };
            // The field reader takes an untyped pointer, so it needs the address the type itself
            // gives for its object, which may differ from the Component pointer.
            void* instance = p.type->FromObject(p.component);
            if (instance == nullptr) continue;
            ReadFields(instance, *p.type, *p.fields, options);
        }
        // The notices wait until the fields of all components are read, so a behaviour may look at
        // the fields of another one that it refers to. They run in the order in which the
        // behaviours were built.
        for (auto& ref : _behaviours)
            if (Behaviour* b = ref.Get()) b->OnAfterLoad();
    }

  private:
    void Error(const std::string& objectName, const std::string& what) {
        Log::Error("Scene '" + std::string(_sceneName) + "'" +
                   (objectName.empty() ? "" : ", object '" + objectName + "'") + ": " + what);
    }

    // Files the object under its "ref" id; an entry without one is simply not addressable.
    void Remember(const Json& node, Object* object, const std::string& objectName) {
        auto it = node.find("ref");
        if (it == node.end()) return;
        if (!it->is_number_integer()) {
            Error(objectName, "\"ref\" must be an integer");
            return;
        }
        const std::int64_t id = it->get<std::int64_t>();
        // emplace does not replace: if two entries carry ref 7, references to 7 lead to the first
        // one built, and the second still exists but cannot be named.
        if (!_refs.byId.emplace(id, Ref<Object>(object)).second)
            Error(objectName, "duplicate ref " + std::to_string(id));
    }

    /// The member as text; absent gives the fallback, another kind the fallback and an error line.
    std::string ReadText(const Json& node, const char* key, const char* fallback,
                         const std::string& objectName) {
        auto it = node.find(key);
        if (it == node.end()) return fallback;
        if (it->is_string()) return it->get<std::string>();
        Error(objectName, std::string("\"") + key + "\" must be a string, not " + it->type_name());
        return fallback;
    }

    // An absent layer is the default without an error line. 2.0 is refused as well, because the
    // parser stores a number written with a decimal point as a float.
    int ReadLayer(const Json& node, const std::string& objectName) {
        auto it = node.find("layer");
        if (it == node.end()) return Layers::Default;
        // Checked before any conversion: a float past int's range does not convert, and a layer past 31
        // would overflow every layer mask built from it.
        if (it->is_number_integer()) {
            const auto layer = it->get<std::int64_t>();  // an unsigned past int64 wraps negative
            if (layer >= 0 && layer < Layers::kCount) return static_cast<int>(layer);
        }
        Error(objectName, "\"layer\" must be a whole number from 0 to " + std::to_string(Layers::kCount - 1) +
                              ", not " + Describe(*it) + "; the object stays on layer 0");
        return Layers::Default;
    }

    /// Number members only, all finite as floats, or nothing is taken.
    static bool ReadFloats(const Json& j, float* out, std::size_t n) {
        // The exact length is tested before anything is written, which lets ReadPose try the same
        // value first as three numbers and then as four.
        if (!j.is_array() || j.size() != n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = static_cast<float>(j[i].get<double>());
            // Checked after the narrowing, since 1e300 is finite as a double but not as a float.
            // On failure the earlier elements of out may already be overwritten, so callers use it
            // only after a true result.
            if (!std::isfinite(out[i])) return false;
        }
        return true;
    }

    // The three members are independent: a bad "p" is reported and leaves the position alone,
    // while "r" and "s" are still applied.
    void ReadPose(const Json& t, GameObject* go, const std::string& objectName) {
        if (!t.is_object()) {
            Error(objectName, "\"transform\" is not an object");
            return;
        }
        Transform* tr = go->transform();
        float v[4];
        if (auto it = t.find("p"); it != t.end()) {
            if (ReadFloats(*it, v, 3))
                tr->SetLocalPosition({v[0], v[1], v[2]});
            else
                Error(objectName, "transform \"p\" needs three finite numbers");
        }
        if (auto it = t.find("r"); it != t.end()) {
            // The length decides the meaning: three numbers are Euler angles, four are a
            // quaternion in the order x, y, z, w. Three entries with a bad one among them also
            // fail the second test, by length, and end in the error line.
            if (ReadFloats(*it, v, 3))
                tr->SetLocalRotation(Quaternion::Euler(v[0], v[1], v[2]));
            else if (ReadFloats(*it, v, 4))
                tr->SetLocalRotation(Quaternion(v[0], v[1], v[2], v[3]));
            else
                Error(objectName,
                      "transform \"r\" needs three Euler angles or four quaternion numbers, all finite");
        }
        if (auto it = t.find("s"); it != t.end()) {
            if (ReadFloats(*it, v, 3))
                tr->SetLocalScale({v[0], v[1], v[2]});
            else
                Error(objectName, "transform \"s\" needs three finite numbers");
        }
    }

    // Makes or finds the component of one entry, attaches it and queues its fields. A bad type
    // drops this entry only; a bad "enabled" or "fields" keeps the component without that member.
    void BuildComponent(const Json& entry, GameObject* go, const std::string& objectName) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error(objectName, "a component entry needs a \"type\" string");
            return;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr) {
            Error(objectName, "unknown component type '" + typeName + "'");
            return;
        }
        Component* component = nullptr;
        // The object was created with its transform, so an entry of this type stands for the
        // existing one. It can still carry a "ref" and "fields".
        if (type->FullName() == "engine.Transform") {
            component = go->transform();
        } else {
            // The kind is tested first, so that naming a registered type of another kind makes no
            // object at all.
            Object* made = type->Kind() == TypeKind::Component ? type->NewObject() : nullptr;
            component = dynamic_cast<Component*>(made);
            if (component == nullptr) {
                // An object that turned out not to be a component is attached to nothing, so it
                // has to be destroyed here.
                if (made != nullptr) Object::DestroyImmediate(made);
                Error(objectName, "type '" + typeName + "' is not a component that can be made");
                return;
            }
            go->AttachComponent(component);
        }
        Remember(entry, component, objectName);
        if (auto* b = dynamic_cast<Behaviour*>(component)) {
            if (auto it = entry.find("enabled"); it != entry.end()) {
                if (it->is_boolean())
                    b->SetEnabled(it->get<bool>());
                else
                    Error(objectName, "\"enabled\" of '" + typeName + "' must be true or false");
            }
            // Added even when disabled: the after-load notice does not depend on the enabled flag.
            _behaviours.emplace_back(b);
        }
        if (auto it = entry.find("fields"); it != entry.end()) {
            if (it->is_object())
                _pending.push_back({component, type, &*it, objectName});
            else
                Error(objectName, "\"fields\" of '" + typeName + "' is not an object");
        }
    }

    Scene& _scene;
    std::string_view _sceneName;
    SceneRefs _refs;
    // In file order, a parent's components before those of its children.
    std::vector<PendingFields> _pending;
    std::vector<Ref<Behaviour>> _behaviours;
};

struct InstalledContent {
    std::string root;
};

// One instance for the whole program, made on first use. Install writes the root and the scene
// source reads it at each load.
InstalledContent& Content() {
    static InstalledContent content;
    return content;
}

}  // namespace

bool SceneFiles::BuildFromText(Scene& scene, std::string_view text, std::string_view sceneName) {
    // With exceptions switched off, a syntax error gives a discarded value, which is tested next,
    // instead of throwing.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Scene '" + std::string(sceneName) + "' is not valid JSON; nothing was loaded from it");
        return false;
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        Log::Error("Scene '" + std::string(sceneName) +
                   "' has no \"objects\" list; nothing was loaded from it");
        return false;
    }
    ActivationBatch batch;  // set-up waits until every field and reference is in place
    // Locals are destroyed in reverse order: first the builder, then the batch, and last the
    // document that the pending fields point into. Moving the document below the builder would
    // break that.
    Builder builder(scene, sceneName);
    for (const Json& node : *objects) {
        // Each member is checked before it is read; this is the last guard, so that one object the
        // checks missed costs that object alone.
        try {
            builder.BuildObject(node, nullptr, 0);
        } catch (const nlohmann::json::exception& e) {
            Log::Error("Scene '" + std::string(sceneName) + "': an object could not be read (" + e.what() +
                       "); the rest loads");
        }
    }
    builder.ReadAllFields();
    return true;
}

// Takes the build list from the folder, then hands SceneManager the two functions that test for a
// scene and build it. Without a build list the list of scenes is empty and no error is logged; a
// malformed one is reported and also leaves it empty.
bool SceneFiles::Install(const std::string& contentRoot) {
    Content().root = contentRoot;
    std::vector<std::string> scenes;
    const std::string listPath = Path::Combine(contentRoot, std::string(kBuildListFile));
    if (auto text = File::ReadAllText(listPath)) {
        Json list = Json::parse(*text, nullptr, false);
        if (!list.is_discarded() && list.contains("scenes") && list["scenes"].is_array()) {
            // Entries that are not strings are skipped without a message.
            for (const Json& p : list["scenes"])
                if (p.is_string()) scenes.push_back(p.get<std::string>());
        } else {
            Log::Error("Build list '" + listPath + "' is malformed: expected {\"scenes\": [paths]}");
        }
    }
    SceneManager::SetBuildScenes(scenes);

    // Turns a scene path into a file below the content root. The bare name "Boot" becomes
    // "scenes/Boot", then gets the scene extension; a path that already ends in the extension is
    // used as it stands. An empty result means that SafeCombine gave no path, and both callers
    // treat it like a missing file.
    auto fileFor = [](const std::string& path) -> std::optional<std::string> {
        std::string relative = path;
        if (SceneManager::NameFromPath(relative) == relative) relative = "scenes/" + relative;  // a bare name
        if (relative.find('.') == std::string::npos ||
            relative.rfind(SceneManager::kSceneExtension) !=
                relative.size() - SceneManager::kSceneExtension.size())
            relative += SceneManager::kSceneExtension;
        // The root is looked up at each call and not captured, so a later Install also changes
        // where this function looks.
        return Path::SafeCombine(Content().root, relative);
    };
    SceneSource source;
    source.exists = [fileFor](const std::string& path) {
        auto file = fileFor(path);
        return file.has_value() && File::FileExists(*file);
    };
    // A path without a file and a file that cannot be read end in the same error line and false,
    // before anything is built.
    source.build = [fileFor](Scene& scene, const std::string& path) {
        auto file = fileFor(path);
        auto text = file ? File::ReadAllText(*file) : std::nullopt;
        if (!text) {
            Log::Error("Scene '" + path + "' could not be read");
            return false;
        }
        return BuildFromText(scene, *text, scene.name);
    };
    SceneManager::SetSceneSource(std::move(source));
    return true;
}

}  // namespace engine
