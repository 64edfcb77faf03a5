#pragma once
// The interfaces of the library's two containers: the records Components holds, the systems Systems holds
// and the lists a system joins by what it implements.

namespace TavikCommon::Cloud::Core {

class IReset {
  public:
    virtual ~IReset() = default;
    virtual void Reset() = 0;
};

/// A plain data record held by Components.
class IComponentData : public virtual IReset {};

/// A behaviour object held by Systems.
class ISystem : public virtual IReset {};

class IInitialiseSystem {
  public:
    virtual ~IInitialiseSystem() = default;
    virtual void Initialise() = 0;
};

/// Called once per frame.
class IExecuteSystem {
  public:
    virtual ~IExecuteSystem() = default;
    virtual void Execute() = 0;
};

class IDestroySystem {
  public:
    virtual ~IDestroySystem() = default;
    virtual void Destroy() = 0;
};

/// The request queues; the sync system drives them itself rather than the execute list.
class IRequestExecuteSystem {
  public:
    virtual ~IRequestExecuteSystem() = default;
    virtual void RequestExecute() = 0;
};

/// A storage drive that must be mounted around file work. None exists on this system's platforms.
class IMountableDrive {
  public:
    virtual ~IMountableDrive() = default;
    virtual void Mount() = 0;
    virtual void Unmount() = 0;
};

}  // namespace TavikCommon::Cloud::Core
