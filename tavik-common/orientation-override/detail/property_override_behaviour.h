#pragma once
// The shared body of the material property overrides: two lists of (property name, value) pairs kept
// name for name in step, copied onto a material or read back from it. V is the value kind (float, or
// a 3-D vector stored in the material as (x, y, z, 0)).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "tavik-common/orientation-override/detail/orientation_override_behaviour.h"
#include "tavik-common/orientation-override/i_orientation_override_copy.h"

namespace TavikCommon::detail {

inline void PutProperty(engine::Material& material, const std::string& name, float value) {
    material.SetFloat(name, value);
}
inline void PutProperty(engine::Material& material, const std::string& name, const engine::Vector3& value) {
    material.SetVector(name, engine::Vector4(value.x, value.y, value.z, 0.0f));
}
inline void TakeProperty(const engine::Material& material, const std::string& name, float& value) {
    value = material.GetFloat(name);
}
inline void TakeProperty(const engine::Material& material, const std::string& name, engine::Vector3& value) {
    const engine::Vector4 v = material.GetVector(name);
    value = engine::Vector3(v.x, v.y, v.z);
}

template <class Pair>
void SyncPairLists(const std::vector<Pair>& active, std::vector<Pair>& other) {
    while (other.size() < active.size()) {
        Pair added;
        added.propertyName = active[other.size()].propertyName;
        other.push_back(std::move(added));
    }
    while (other.size() > active.size()) other.pop_back();
    for (std::size_t i = 0; i < active.size(); ++i) other[i].propertyName = active[i].propertyName;
}

template <class Self, class V>
class PropertyOverrideBehaviour : public OrientationOverrideBehaviour,
                                  public IOrientationOverrideCopy<Self*, engine::Material*>,
                                  public IOrientationOverrideCopy<engine::Material*, Self*> {
  public:
    struct PropertyPair {
        std::string propertyName;
        V propertyValue{};
    };

    /// The property lists do not depend on any target: every data test holds.
    bool IsDataPortrait() override { return true; }
    bool IsDataLandscape() override { return true; }
    bool IsDataInSync() override { return true; }
    bool IsUsingOverride() override { return true; }
    /// Nothing to override without a material.
    bool IsUnnecessary() override { return !_material; }
    bool IsPortraitDataValid() override { return !_propertyPairsPortrait.empty(); }
    bool IsLandscapeDataValid() override { return !_propertyPairsLandscape.empty(); }
    /// Property values live in the material asset, never in the object's template.
    bool IsSaveDirectlyInPrefab() override { return false; }
    std::string_view GetShortName() override { return Self::shortName; }

    /// Every pair, in list order, onto the material's property of that name.
    void CopyLandscapeData(Self* o, engine::Material* d) override {
        Put(o, &PropertyOverrideBehaviour::_propertyPairsLandscape, d);
    }
    void CopyPortraitData(Self* o, engine::Material* d) override {
        Put(o, &PropertyOverrideBehaviour::_propertyPairsPortrait, d);
    }
    /// Every pair's value from the material's property of that name.
    void CopyLandscapeData(engine::Material* o, Self* d) override {
        Take(o, d, &PropertyOverrideBehaviour::_propertyPairsLandscape);
    }
    void CopyPortraitData(engine::Material* o, Self* d) override {
        Take(o, d, &PropertyOverrideBehaviour::_propertyPairsPortrait);
    }

    bool HasMaterial() const { return static_cast<bool>(_material); }
    /// Names are not checked against the shader at run time.
    bool AreOverridePropertyNamesValid(const std::vector<PropertyPair>& list) const { return true; }
    /// Shaders are not inspected at run time, so no name is confirmed.
    bool IsShaderPropertyValid(std::string_view name) const { return false; }
    bool IsUsingOverrideData(const std::vector<PropertyPair>& list) const { return true; }

    /// Other ends with as many pairs as active, named as active's; its values at the kept indices stay,
    /// new pairs hold the zero value.
    static void SyncOverrideArrays(const std::vector<PropertyPair>& active,
                                   std::vector<PropertyPair>& other) {
        SyncPairLists(active, other);
    }
    /// After a designer edit of the portrait list: the landscape list follows its names and length.
    void OnPortraitOverridesChanged() { SyncOverrideArrays(_propertyPairsPortrait, _propertyPairsLandscape); }
    void OnLandscapeOverridesChanged() {
        SyncOverrideArrays(_propertyPairsLandscape, _propertyPairsPortrait);
    }

    static void RegisterType(engine::TypeBuilder<Self>& builder) {
        using engine::FieldFlags;
        builder.Field("_material", &PropertyOverrideBehaviour::_material, FieldFlags::Private)
            .Field("_propertyPairsPortrait", &PropertyOverrideBehaviour::_propertyPairsPortrait,
                   FieldFlags::Private)
            .Field("_propertyPairsLandscape", &PropertyOverrideBehaviour::_propertyPairsLandscape,
                   FieldFlags::Private);
    }

  protected:
    using PairList = std::vector<PropertyPair>;

    engine::Ref<engine::Material> _material;
    PairList _propertyPairsPortrait;
    PairList _propertyPairsLandscape;

  private:
    void Put(Self* o, PairList PropertyOverrideBehaviour::*list, engine::Material* d) {
        if (o == nullptr || d == nullptr)
            return ReportCopySkipped(Self::shortName, "no override or material given", this);
        for (const PropertyPair& pair : o->*list) PutProperty(*d, pair.propertyName, pair.propertyValue);
    }
    void Take(const engine::Material* o, Self* d, PairList PropertyOverrideBehaviour::*list) {
        if (o == nullptr || d == nullptr)
            return ReportCopySkipped(Self::shortName, "no override or material given", this);
        for (PropertyPair& pair : d->*list) TakeProperty(*o, pair.propertyName, pair.propertyValue);
    }
};

}  // namespace TavikCommon::detail
