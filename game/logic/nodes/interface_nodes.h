#pragma once
// Level-graph nodes that act on the interface and finish at once, in play and in replay alike: hide
// the whole pause menu (HidePauseMenuNode), colour the pause menu's buttons, texts and camera guides
// (ChangeUIButtonsColor), colour the navigation ping's screen-space particles (ChangeNavPingColor).
// A scene without the pause menu or the navigation indicator gets a "Sequencer" line and Error.

#include <cstdint>
#include <string>

#include "engine/math/color.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class HidePauseMenuNode : public TaskNode {
  public:
    static constexpr const char* INFO_TITLE = "Hide Pause Menu";

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return INFO_TITLE; }
};

class ChangeUIButtonsColor : public TaskNode {
  public:
    enum class Preset : std::int32_t { White = 0, Dark = 1, Custom = 2 };
    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kDark{150.0f / 255.0f, 141.0f / 255.0f, 136.0f / 255.0f, 1.0f};

    Preset preset = Preset::White;
    engine::Color customColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// Buttons, then menu text, then camera guides get the preset's colour; a value outside the
    /// presets changes nothing.
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Change UI Color"; }

    static void RegisterType(engine::TypeBuilder<ChangeUIButtonsColor>& builder);
};

class ChangeNavPingColor : public TaskNode {
  public:
    enum class Preset : std::int32_t { Default = 0, Custom = 1 };

    Preset preset = Preset::Default;
    engine::Color customColor{0.0f, 0.0f, 0.0f, 1.0f};

    /// customColor for Custom, else opaque white, as the particles' start colour.
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Nav Ping Color"; }

    static void RegisterType(engine::TypeBuilder<ChangeNavPingColor>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::ChangeUIButtonsColor::Preset> {
    static constexpr engine::EnumName values[] = {{"White", 0}, {"Dark", 1}, {"Custom", 2}};
};
template <>
struct engine::EnumNames<GameLogic::ChangeNavPingColor::Preset> {
    static constexpr engine::EnumName values[] = {{"Default", 0}, {"Custom", 1}};
};
