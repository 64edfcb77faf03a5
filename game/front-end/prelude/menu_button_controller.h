#pragma once
// MenuButtonController: the prelude's column of level buttons and the background colour that follows
// the chosen button, blended each frame towards its goal on the buttons' irises and the background
// renderers.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class MenuButton;
class PreludeMenuController;

class MenuButtonController : public engine::Behaviour {
  public:
    /// Below this squared distance over the four channels the colours match.
    static constexpr float kColorEpsilon = 1e-10f;

    /// Their material "_Color" takes the background colour.
    std::vector<engine::Ref<engine::MeshRenderer>> backgroundRenderers;
    engine::Ref<PreludeMenuController> preludeMenuController;
    /// An inspector switch; not read by code.
    bool populateMenuButtons = false;

    /// The cached controller, else the first active one of the scene; null when there is none.
    static MenuButtonController* Instance();

    /// Every button's iris except `exclude` (none: every one) shuts.
    void CloseAllMenuButtons(MenuButton* exclude);
    void SetBackgroundColor(engine::Color color);
    /// The colour the background blends towards.
    void GoToBackgroundColor(engine::Color color) { _destBackgroundColor = color; }
    void PopulateMenuButtons();

    engine::Color currentBackgroundColor() const { return _currentBackgroundColor; }
    engine::Color destBackgroundColor() const { return _destBackgroundColor; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<MenuButtonController>& builder);

  private:
    std::vector<engine::Ref<MenuButton>> _menuButtons;
    engine::Color _currentBackgroundColor;
    engine::Color _destBackgroundColor;
    /// Per second.
    float _colorLerpSpeed = 5.0f;

    static inline engine::Ref<MenuButtonController> _Instance;
};
