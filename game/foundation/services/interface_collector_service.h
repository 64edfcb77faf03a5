#pragma once
// InterfaceCollectorService: collects once per scene, at set-up, every behaviour that implements
// ITouchDriver or IHoverable, so touch routing looks its ray-cast hits up without searching the scene.
// Later arrivals are added with RegisterInterface. Entries are weak: a destroyed driver stays listed
// and reads null, so readers skip null entries (and ask the others whether they are enabled).

#include <deque>
#include <typeindex>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/serialization_callback_receiver.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/core/General/service.h"
#include "tavik-common/core/General/type_name.h"

class InterfaceCollectorService : public Service<InterfaceCollectorService>,
                                  public engine::ISerializationCallbackReceiver {
  public:
    using BehaviourList = std::vector<engine::Ref<engine::Behaviour>>;

    /// Stored with the scene (normally empty there); set-up appends every behaviour of the scene.
    BehaviourList allSceneBehaviours;
    /// One entry per collected interface, matching listPerInterface by index.
    std::vector<std::type_index> listTypes;
    /// A deque, so a list handed out keeps its address when RegisterInterfaces rebuilds the lists.
    std::deque<BehaviourList> listPerInterface;

    void Awake() override;

    /// Rebuilds the lists from allSceneBehaviours: ITouchDriver first, then IHoverable.
    void RegisterInterfaces();

    /// Collects the entries of allSceneBehaviours implementing T, in their order, as the next list.
    template <class T>
    void BuildAccessorList() {
        const std::size_t index = listTypes.size();
        if (index == listPerInterface.size()) listPerInterface.emplace_back();
        BehaviourList& list = listPerInterface[index];
        list.clear();
        for (const engine::Ref<engine::Behaviour>& entry : allSceneBehaviours)
            if (dynamic_cast<T*>(entry.Get()) != nullptr) list.push_back(entry);
        listTypes.emplace_back(typeid(T));
    }

    /// The stored list for T. For an interface that is not collected: an empty scratch list, emptied
    /// again by the next call, so anything added to it is lost.
    template <class T>
    BehaviourList& GetListOfBehavioursForInterface() {
        for (std::size_t i = 0; i < listTypes.size(); ++i)
            if (listTypes[i] == typeid(T)) return listPerInterface[i];
        _uncollected.clear();
        return _uncollected;
    }

    /// Adds a behaviour made or enabled after set-up to T's list, once.
    template <class T>
    void RegisterInterface(engine::Behaviour* behaviour) {
        if (dynamic_cast<T*>(behaviour) == nullptr) {
            D::Error("InterfaceCollectorService", "RegisterInterface: the behaviour does not implement",
                     TavikCommon::FullTypeName<T>(), behaviour);
            return;
        }
        AddUnique(GetListOfBehavioursForInterface<T>(), behaviour);
    }

    void OnBeforeSerialize() override {}
    /// A restored collector is the scene's collector, with lists rebuilt from the stored behaviours.
    void OnAfterDeserialize() override;

  private:
    static void AddUnique(BehaviourList& list, engine::Behaviour* behaviour);

    BehaviourList _uncollected;
};
