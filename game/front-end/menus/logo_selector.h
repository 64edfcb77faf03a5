#pragma once
// LogoSelector: shows the title logo in the script of the current language (simplified Chinese,
// traditional Chinese or the English logo for every other language), chosen again each time the
// selector is enabled.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/foundation/text/text_language.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class LogoSelector : public engine::Behaviour {
  public:
    enum class LogoScript { English, SimplifiedChinese, TraditionalChinese };

    engine::Ref<engine::GameObject> english_logo;
    engine::Ref<engine::GameObject> simplifiedChinese_logo;
    engine::Ref<engine::GameObject> traditionalChinese_logo;
    bool enableCorrectLogoOnStartup = true;

    void OnEnable() override;
    /// Hides the three logos, then (when enableCorrectLogoOnStartup) shows the current language's.
    void EnableCorrectLogo();

    /// The China edition's narrator variants are written in simplified Chinese.
    static LogoScript ScriptOf(TextLanguage language);

    static void RegisterType(engine::TypeBuilder<LogoSelector>& builder);
};
