/*
 * Copies an object tree in two passes under one activation batch. CopyTree first makes the objects
 * and components, noting in a map which copy stands for which original and in a list which
 * component pairs still need their fields. Instantiate then copies the fields pair by pair through
 * that map, so a reference to something later in the tree already has a copy to point at.
 */
#include "engine/scene/instantiate.h"

#include <unordered_map>
#include <vector>

#include "engine/core/activation_batch.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

struct CopyPair {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

GameObject* CopyTree(const GameObject* src, Transform* parent,
                     std::unordered_map<const Object*, Object*>& map, std::vector<CopyPair>& pairs) {
    GameObject* dst = GameObject::Create(src->name, parent);
    map[src] = dst;
    map[src->transform()] = dst->transform();
    dst->layer = src->layer;
    dst->tag = src->tag;
    const Transform* st = src->transform();
    dst->transform()->SetLocalPositionAndRotation(st->localPosition(), st->localRotation());
    dst->transform()->SetLocalScale(st->localScale());
    if (!src->activeSelf()) dst->SetActive(false);
    for (const Component* c : src->components()) {
        // GameObject::Create has already given the copy its transform, whose pose is set above, so
        // the original's transform must not be attached as a second one.
        if (c == src->transform() || c->IsDestroyRequested()) continue;
        const TypeInfo* type = TypeRegistry::TypeOf(*c);
        Object* made = type != nullptr ? type->NewObject() : nullptr;
        auto* copy = dynamic_cast<Component*>(made);
        if (copy == nullptr) {
            if (made != nullptr) Object::DestroyImmediate(made);
            Log::Error("Instantiate: component of '" + src->name +
                           "' has no registered type that can be made; left out",
                       src);
            continue;
        }
        copy->name = c->name;
        dst->AttachComponent(copy);
        if (auto* b = dynamic_cast<const Behaviour*>(c))
            static_cast<Behaviour*>(copy)->SetEnabled(b->enabled());
        map[c] = copy;
        pairs.push_back({c, copy, type});
    }
    for (const Transform* child : st->children()) CopyTree(child->gameObject(), dst->transform(), map, pairs);
    return dst;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!IsAlive(original)) {
        Log::Error("Instantiate: the original is null or destroyed");
        return nullptr;
    }
    ActivationBatch batch;  // fields are in place before the copies' set-up
    std::unordered_map<const Object*, Object*> map;
    std::vector<CopyPair> pairs;
    GameObject* copy = CopyTree(original, parent, map, pairs);
    // Without this the copy keeps the original's local pose under the new parent. Only position
    // and rotation are brought back to their world values; the scale stays the local one.
    if (worldPositionStays && parent != nullptr) {
        copy->transform()->SetPosition(original->transform()->position());
        copy->transform()->SetRotation(original->transform()->rotation());
    }
    // If A has a child B, a field of A that names B gets B's copy. A target outside the tree, or a
    // component that was left out, is not in the map and stays as it is.
    const RefRemap remap = [&map](Object* target) -> Object* {
        auto it = map.find(target);
        return it == map.end() ? target : it->second;
    };
    for (const CopyPair& p : pairs) {
        const void* from = p.type->FromObject(p.from);
        void* to = p.type->FromObject(p.to);
        if (from == nullptr || to == nullptr) continue;
        NotifyBeforeStore(const_cast<void*>(from), *p.type);
        CopyFields(*p.type, from, to, remap);
        NotifyAfterLoad(to, *p.type);
    }
    // This is a separate loop so that an OnAfterLoad that follows a reference finds the other
    // copies' fields filled in too.
    for (const CopyPair& p : pairs)
        if (auto* b = dynamic_cast<Behaviour*>(p.to)) b->OnAfterLoad();
    return copy;
}

}  // namespace engine
