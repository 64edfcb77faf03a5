// JSON records by registered type: the input's first line names a registered type (the dictionary holds
// every name), the rest is the JSON read over a fresh instance of it, with references to file-local ids
// and to the fuzz folder's data assets. What was read, copied field by field to a second instance, writes
// the same text; and a written text, read and written again, does not change. (The first writing may
// change what was read: a float read past its range writes as null, which reads back as the default.)

#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace engine;

/// {"ref": n} names one of three objects of a small tree (even ids the root object, odd ids its child,
/// negative ids nothing); a component field takes the object's first fitting component, as in scenes.
class Refs final : public IRefResolver {
  public:
    Object* root = nullptr;
    Object* child = nullptr;

    Object* ResolveLocal(std::int64_t id, const TypeInfo*) override {
        if (id < 0) return nullptr;
        return id % 2 == 0 ? root : child;
    }
    Object* ResolveAsset(std::string_view name, const TypeInfo* target) override {
        return Resources::LoadObject(name, target);
    }
    Object* ResolveFieldAsset(std::string_view name, const TypeInfo* target, ObjectFilter accepts) override {
        return Resources::LoadObject(name, target, accepts);
    }
};

/// One instance of the type: a record, or an engine object (components come detached).
class Instance {
  public:
    explicit Instance(const TypeInfo& type) : _type(type) {
        if (type.Kind() == TypeKind::Record) {
            _record = type.NewRecord();
            _address = _record.get();
        } else if (type.IsObjectType()) {
            _object = type.NewObject();
            _address = _object != nullptr ? type.FromObject(_object) : nullptr;
        }
    }
    ~Instance() {
        if (_object != nullptr && IsAlive(_object)) Object::DestroyImmediate(_object);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    void* address() const { return _address; }

  private:
    const TypeInfo& _type;
    std::shared_ptr<void> _record;
    Object* _object = nullptr;
    void* _address = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const auto newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const TypeInfo* type = TypeRegistry::Find(input.substr(0, newline));
    if (type == nullptr || !type->CanCreate()) return 0;
    Resources::SetRoot(fuzz::AssetsFolder());

    {
        GameObject* root = GameObject::Create("Root");
        GameObject* child = GameObject::Create("Child", root->transform());
        Refs refs;
        refs.root = root;
        refs.child = child;
        JsonReadOptions options;
        options.refs = &refs;

        Instance first(*type);
        Instance copy(*type);
        Instance second(*type);
        Instance third(*type);
        if (first.address() != nullptr && copy.address() != nullptr && second.address() != nullptr &&
            third.address() != nullptr) {
            FromJson(first.address(), *type, input.substr(newline + 1), options);
            const std::string written = ToJson(first.address(), *type);
            CopyFields(*type, first.address(), copy.address());
            if (ToJson(copy.address(), *type) != written)
                fuzz::Violated(type->FullName() + ": a field-wise copy writes differently");
            if (!FromJson(second.address(), *type, written))
                fuzz::Violated(type->FullName() + ": its own written JSON does not read back");
            const std::string again = ToJson(second.address(), *type);
            if (!FromJson(third.address(), *type, again) || ToJson(third.address(), *type) != again)
                fuzz::Violated(type->FullName() + ": written, read and written again it changes");
        }
    }
    fuzz::ResetEngine();
    return 0;
}
