#pragma once
// AudioSettingTextController: the settings screen's sound on/off toggle. It reads and writes the
// per-player preference "AudioOn" (1 = on; absent reads as on, any other value as off), shows the
// matching label and image, and posts the global mute or unmute event when the player switches.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/foundation/text/game_text.h"

class AudioSettingTextController : public engine::Behaviour {
  public:
    static constexpr std::string_view AudioPrefString = "AudioOn";
    static constexpr std::string_view muteAudioEvent = "game_all_mute";
    static constexpr std::string_view unmuteAudioEvent = "game_all_unmute";
    static constexpr int kAudioOnValue = 1;
    static constexpr int kAudioOffValue = 0;

    std::string textIdOn;
    std::string textIdOff;
    engine::Ref<engine::Sprite> onImage;
    engine::Ref<engine::Sprite> offImage;
    engine::Ref<GameText> audioGameText;
    /// Optional.
    engine::Ref<engine::Image> audioImage;
    bool audioOn = true;

    /// True when the stored "AudioOn" (default 1) is 1.
    static bool IsAudioOnInPrefs();

    /// Reads the stored setting and shows it.
    void Start() override;
    /// Shows the label (textIdOn or textIdOff) and image of the current setting.
    void SetText();
    /// Flips the setting, shows it, stores it, posts the mute or unmute event on its own object,
    /// saves the preference store and reports the new state to analytics.
    void InvertAudioSettings();

    static void RegisterType(engine::TypeBuilder<AudioSettingTextController>& builder);
};
