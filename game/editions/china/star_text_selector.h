#pragma once
// StarTextSelector: the narrator-variant choice of the "ChinaStar" screen. Each choice forces its
// language and keeps it as the player's language; the chosen one's image is highlighted.

#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/foundation/text/text_language.h"

namespace engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

class StarTextSelector : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> imageClassic;
    engine::Ref<engine::Image> imageTXB;
    engine::Ref<engine::Image> imageGDL;

    /// Language to its image, in the order classic, TXB, GDL; filled at start.
    std::vector<std::pair<TextLanguage, engine::Ref<engine::Image>>> starLanguages;

    void Start() override;

    // Bound to the screen's controls.
    void ChangeLanguage(int lang);
    void UpdateGameTexts();

    static void RegisterType(engine::TypeBuilder<StarTextSelector>& builder);

  private:
    void Highlight();
};
