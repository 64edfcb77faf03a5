#pragma once
// Shared set-up of the localisation and sound tests: a fresh world with the types registered, a
// fresh sound middleware, and small helpers to make text tables, levels and records of middleware calls.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/scene/engine_types.h"
#include "engine/ui/register_ui_types.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/register_flow_types.h"
#include "game/foundation/sound/register_sound_types.h"
#include "game/foundation/text/game_text_collection.h"
#include "game/foundation/text/register_text_types.h"
#include "platform/audio/sound_engine.h"
#include "testkit/test_world.h"

namespace textsound {

struct World {
    testkit::TestWorld world;

    World() {
        engine::RegisterEngineTypes();
        engine::RegisterUiTypes();
        RegisterFlowTypes();
        RegisterTextTypes();
        RegisterSoundTypes();
        platform::audio::SoundEngine::Reset();
    }
    /// Destroys the assets made through Asset() before the engine goes: nothing made in a test may
    /// outlive it.
    ~World() {
        for (const engine::Ref<engine::Object>& asset : _assets)
            if (engine::Object* live = asset.Get()) engine::Object::DestroyImmediate(live);
        platform::audio::SoundEngine::Reset();
    }

    /// A run-time data asset owned by this world.
    template <class T>
    T* Asset(const char* name = "") {
        T* asset = engine::Object::Create<T>();
        asset->name = name;
        _assets.emplace_back(asset);
        return asset;
    }

    SceneList* MakeLevel(const char* name, std::initializer_list<const char*> scenes) {
        auto* level = Asset<SceneList>(name);
        for (const char* scene : scenes) level->scenes.emplace_back(scene);
        return level;
    }

    platform::audio::SoundEngine& sound() { return platform::audio::SoundEngine::Get(); }

    /// The middleware calls of one kind, in order, accepted or not.
    std::vector<platform::audio::CallRecord> Calls(platform::audio::CallKind kind) {
        std::vector<platform::audio::CallRecord> out;
        for (const auto& call : sound().CallLog())
            if (call.kind == kind) out.push_back(call);
        return out;
    }
    /// "event@object" for every posted event, in order.
    std::vector<std::string> Posts() {
        std::vector<std::string> out;
        for (const auto& call : Calls(platform::audio::CallKind::PostEvent))
            out.push_back(call.name + "@" + call.objectName);
        return out;
    }

  private:
    std::vector<engine::Ref<engine::Object>> _assets;
};

/// A text table registered as "GameText/<asset>", labelled `labelled`.
inline GameTextCollection* AddTable(TextLanguage asset, TextLanguage labelled,
                                    std::initializer_list<std::pair<const char*, const char*>> texts = {}) {
    auto* table = engine::Object::Create<GameTextCollection>();
    table->language = labelled;
    for (const auto& [id, text] : texts) table->AddText(id, text);
    engine::Resources::Add("GameText/" + std::string(ToString(asset)), table);
    return table;
}

}  // namespace textsound
