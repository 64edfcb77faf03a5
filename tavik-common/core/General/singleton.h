#pragma once
// Singleton<T>: the base of plain (non-component) objects that exist once per process, made with
// T's public parameterless constructor on first use and kept until the process ends.
// Main thread only: two threads racing on the first use are not guarded against.

#include <memory>

namespace TavikCommon {

template <class T>
class Singleton {
  public:
    static T& Instance() {
        if (_instance == nullptr) _instance = std::make_unique<T>();
        return *_instance;
    }

    /// Drops the instance; the next Instance() makes a new one (process start-up stages and tests).
    static void ClearInstance() { _instance.reset(); }

  protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  private:
    inline static std::unique_ptr<T> _instance;
};

}  // namespace TavikCommon
