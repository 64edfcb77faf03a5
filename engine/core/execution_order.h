#pragma once
// The project-wide execution-order table: type -> order (default 0, lower first; ties keep
// creation order). It applies to every callback kind. The game states its orders in one file.

#include <string>
#include <typeindex>

namespace engine {

class ExecutionOrder {
  public:
    template <class T>
    static void Set(int order) {
        Set(std::type_index(typeid(T)), order);
    }
    static void Set(std::type_index type, int order);
    static int Get(std::type_index type);
    static void Reset();
};

}  // namespace engine
