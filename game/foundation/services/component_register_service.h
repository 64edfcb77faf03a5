#pragma once
// ComponentRegisterService: per component type, the components currently registered under it, so
// peers find each other without searching the scene. Lists are keyed by the static type argument,
// not by the component's run-time type: a list under a base type and one under a derived type are
// separate.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/core/General/service.h"
#include "tavik-common/core/General/type_name.h"

class ComponentRegisterService : public Service<ComponentRegisterService> {
  public:
    /// The type-erased face of a registered list.
    class IList {
      public:
        virtual ~IList() = default;
        /// Appends the item; false, with an error line, when it is not of the list's type.
        virtual bool Add(engine::Component* item) = 0;
        /// Removes the item's first occurrence; false, with an error line, when it is not of the list's type.
        virtual bool Remove(engine::Component* item) = 0;
    };

    template <class T>
    class InternalList final : public IList {
      public:
        std::vector<engine::Ref<T>> items;

        bool Add(engine::Component* item) override {
            T* typed = Convert(item);
            if (typed == nullptr) return false;
            items.emplace_back(typed);
            return true;
        }
        bool Remove(engine::Component* item) override {
            T* typed = Convert(item);
            if (typed == nullptr) return false;
            RemoveFirst(typed);
            return true;
        }
        void RemoveFirst(const T* item) {
            for (auto it = items.begin(); it != items.end(); ++it)
                if (it->Raw() == item && it->Get() != nullptr) {
                    items.erase(it);
                    return;
                }
        }

      private:
        static T* Convert(engine::Component* item) {
            T* typed = dynamic_cast<T*>(item);
            if (typed == nullptr)
                D::Error("ComponentRegisterService", "The list of", TavikCommon::FullTypeName<T>(),
                         "holds only that type; refused:", item);
            return typed;
        }
    };

    /// A read-only window on one registered list that follows its later changes. It keeps the list
    /// alive, so holding it past the service's end is safe. Entries may read null once destroyed.
    template <class T>
    class View {
      public:
        explicit View(std::shared_ptr<const InternalList<T>> list) : _list(std::move(list)) {}
        std::size_t size() const { return _list->items.size(); }
        bool empty() const { return _list->items.empty(); }
        const engine::Ref<T>& operator[](std::size_t index) const { return _list->items[index]; }
        auto begin() const { return _list->items.begin(); }
        auto end() const { return _list->items.end(); }

      private:
        std::shared_ptr<const InternalList<T>> _list;
    };

    /// The registered service or an empty Ref, without a log line.
    static engine::Ref<ComponentRegisterService> Instance() { return LiveInstance(); }

    /// Appends under T; no duplicate test, so registering twice lists the component twice.
    template <class T>
    void RegisterComponent(T* comp) {
        if (comp == nullptr) {
            D::Error("ComponentRegisterService", "RegisterComponent was given no component for",
                     TavikCommon::FullTypeName<T>());
            return;
        }
        ListFor<T>()->items.emplace_back(comp);
    }

    /// Removes the first occurrence under T; without a list for T, does nothing (and makes none).
    template <class T>
    void UnregisterComponent(T* comp) {
        const auto found = typeToActiveComponents.find(std::type_index(typeid(T)));
        if (found == typeToActiveComponents.end()) return;
        static_cast<InternalList<T>*>(found->second.get())->RemoveFirst(comp);
    }

    /// The list under T, made empty when there is none yet, so a view taken early sees later registrations.
    template <class T>
    View<T> GetComponentsForType() {
        return View<T>(ListFor<T>());
    }

    std::unordered_map<std::type_index, std::shared_ptr<IList>> typeToActiveComponents;

  private:
    template <class T>
    std::shared_ptr<InternalList<T>> ListFor() {
        std::shared_ptr<IList>& slot = typeToActiveComponents[std::type_index(typeid(T))];
        if (slot == nullptr) slot = std::make_shared<InternalList<T>>();
        return std::static_pointer_cast<InternalList<T>>(slot);
    }
};
