#pragma once
// DeviceSafeAreaUI: keeps its panel's anchors inside the device's safe area, checking every frame so
// that a rotation or a changed cut-out is followed. Inside the development editor a simulated device's
// safe area can stand in for the real one.

#include <array>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/reflect/enum_names.h"

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace TavikCommon {

enum class SimDevice : std::int32_t { None = 0, iPhoneX = 1, iPhoneXsMax = 2 };

class DeviceSafeAreaUI : public engine::Behaviour {
  public:
    /// Used only inside the editor.
    static inline SimDevice Sim = SimDevice::None;
    /// Whether the game runs inside the development editor; tests stand in for it.
    static inline bool (*isEditor)() = nullptr;

    /// Safe areas as fractions of the screen (x, y, width, height): portrait, then landscape.
    std::array<engine::Rect, 2> NSA_iPhoneX = {engine::Rect(0.0f, 0.04187192f, 1.0f, 0.9039409f),
                                               engine::Rect(0.054187193f, 0.056f, 0.8916256f, 0.944f)};
    std::array<engine::Rect, 2> NSA_iPhoneXsMax = {
        engine::Rect(0.0f, 0.03794643f, 1.0f, 0.9129464f),
        engine::Rect(0.049107142f, 0.050724637f, 0.90178573f, 0.94927537f)};
    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
    bool ConformX = true;
    bool ConformY = true;

    /// `enable` is a SimDevice number.
    void TestiPhoneXSafeArea(int enable);

    void Awake() override;
    void LateUpdate() override;

    static void RegisterType(engine::TypeBuilder<DeviceSafeAreaUI>& builder);

  private:
    void Refresh();
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect area);
};

}  // namespace TavikCommon

template <>
struct engine::EnumNames<TavikCommon::SimDevice> {
    static constexpr engine::EnumName values[] = {{"None", 0}, {"iPhoneX", 1}, {"iPhoneXsMax", 2}};
};
