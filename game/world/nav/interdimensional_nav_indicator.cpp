/*
 * Chooses a render queue for the ping from the world that holds the pinged face. At start it takes
 * the material of the world-space particles and sorts the faces found in the scene into a sun and
 * a moon list, by the root they hang under. Each ping then looks its face up in those lists and
 * sets the queue before the base class plays it. The lists hold plain pointers and do not own the
 * faces.
 */
#include "game/world/nav/interdimensional_nav_indicator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/render/renderer.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/nav/nav_face_holder.h"

namespace {

// Walks up from the searched transform until it meets the root. The searched object's own active
// state is not tested, but each parent must be active before the walk steps onto it, the root
// included. An unset root holds nothing.
bool IsUnder(const engine::Transform* root, const engine::Transform* search) {
    if (root == nullptr) return false;
    for (const engine::Transform* t = search; t != nullptr; t = t->parent()) {
        if (t == root) return true;
        // Only active ancestors count, as a switched-off branch is not part of either world.
        if (t->parent() != nullptr && !t->parent()->gameObject()->activeInHierarchy()) return false;
    }
    return false;
}

}  // namespace

void InterdimensionalNavIndicator::Start() {
    NavIndicator::Start();
    if (engine::ParticleSystem* world = worldSpaceParticle.Get(); world != nullptr) {
        if (auto* renderer = world->gameObject()->GetComponent<engine::Renderer>(); renderer != nullptr) {
            sharedMaterial = engine::Ref<engine::Material>(renderer->material());
        }
    }
    // The lists are filled here once, so a face made later is in neither until this is called
    // again.
    AssignFacesToLists();
}

void InterdimensionalNavIndicator::PlayNavPing(NavFace* face) {
    // A face in neither list leaves the queue as the previous ping set it. Without a face or a
    // material the queue is left alone, and the base class still gets the call.
    if (face != nullptr && sharedMaterial.Get() != nullptr) {
        if (std::find(sunList.begin(), sunList.end(), face) != sunList.end()) {
            sharedMaterial->SetRenderQueue(sunQueue);
        } else if (std::find(moonList.begin(), moonList.end(), face) != moonList.end()) {
            sharedMaterial->SetRenderQueue(moonQueue);
        }
    }
    NavIndicator::PlayNavPing(face);
}

void InterdimensionalNavIndicator::AssignFacesToLists() {
    std::vector<GeoChunk*> chunks;
    engine::FindObjectsOfType(chunks);
    for (GeoChunk* chunk : chunks) {
        std::vector<NavFace*>* list = GetCorrectList(chunk->transform());
        if (list == nullptr) continue;
        for (const engine::Ref<GeoFaceNavPair>& pair : chunk->geoFaceNavPairs) {
            // A pair may have lost its object or have no walkable face; neither has anything to
            // list.
            if (pair.Get() != nullptr && pair->navFace != nullptr) list->push_back(pair->navFace.get());
        }
    }
    std::vector<NavFaceHolder*> holders;
    engine::FindObjectsOfType(holders);
    for (NavFaceHolder* holder : holders) {
        std::vector<NavFace*>* list = GetCorrectList(holder->transform());
        if (list != nullptr && holder->navFace() != nullptr) list->push_back(holder->navFace());
    }
}

std::vector<NavFace*>* InterdimensionalNavIndicator::GetCorrectList(engine::Transform* searchTransform) {
    // The sun is asked first, so a transform under both roots counts as sun.
    if (IsUnder(sunTransform.Get(), searchTransform)) return &sunList;
    if (IsUnder(moonTransform.Get(), searchTransform)) return &moonList;
    return nullptr;
}

void InterdimensionalNavIndicator::RegisterType(engine::TypeBuilder<InterdimensionalNavIndicator>& builder) {
    builder.Field("sunTransform", &InterdimensionalNavIndicator::sunTransform)
        .Field("moonTransform", &InterdimensionalNavIndicator::moonTransform)
        .Field("sunQueue", &InterdimensionalNavIndicator::sunQueue)
        .Field("moonQueue", &InterdimensionalNavIndicator::moonQueue);
}
