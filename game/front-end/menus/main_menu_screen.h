#pragma once
// MainMenuScreen: the base of the front end's menu screens. Opening one cross-fades the screen it
// replaces out and its content and dark background in, in two halves of crossFadeTime; closing it
// brings the replaced screen back. Both inputs (the UI host's and the world's) are locked while a fade
// runs and switched on at its end, whatever they were before: the lock does not count.
//
// The screens are opened and closed by controls and scene logic calling FadeInMenu and FadeOutMenu by
// name. A fade asked for while another runs is ignored, so that two routines never drive the same
// groups. Timing uses the scaled frame time: at time scale 0 a fade waits until time runs again.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class RoutineHandle;
template <class T>
class TypeBuilder;
}  // namespace engine

class MainMenuScreen : public engine::Behaviour {
  public:
    static constexpr const char* EVENT_MENU_ENTER = "ui_levelselect_menu_enter";
    static constexpr const char* EVENT_MENU_EXIT = "ui_levelselect_menu_exit";
    static constexpr const char* EVENT_MENU_LAYER_DOWN = "ui_levelselect_menu_layer_down";
    static constexpr const char* EVENT_MENU_LAYER_UP = "ui_levelselect_menu_layer_up";

    /// The screen this one replaces when a fade-in names none.
    engine::Ref<engine::CanvasGroup> defaultFadeFromCanvas;
    /// The dark background fades in during the first half (over the old screen) instead of the second.
    bool fadeBackgroundFirst = false;
    engine::Ref<engine::CanvasGroup> menuGroup;
    engine::Ref<engine::CanvasGroup> darkBGGroup;
    /// Seconds of a whole cross-fade; each half takes half of it.
    float crossFadeTime = 1.0f;

    void FadeInMenu(bool playAudio);
    void FadeInMenu(engine::CanvasGroup* fadeFrom);
    /// Nothing under the fast-forward flag or while a fade runs.
    void FadeInMenu(bool playAudio, engine::CanvasGroup* fadeFrom);
    /// Back to the screen the last fade-in replaced (the default one before any fade-in). Nothing while a
    /// fade runs or while the screen's object is inactive.
    void FadeOutMenu();

    void PlayAudioLayerDown();
    void PlayAudioLayerUp();
    /// Each does nothing for a missing group.
    void SetCanvasGroupInteractable(engine::CanvasGroup* group, bool interactable);
    void SetCanvasGroupAlpha(engine::CanvasGroup* group, float alpha);
    void SetCanvasGroupActive(engine::CanvasGroup* group, bool active);

    /// The fade-in routine; subclasses may run their own.
    virtual engine::Routine FadeIntoMenu();
    /// Called once, on the second frame of a fade-in, for screens that must lay out their content again.
    virtual void ForceLayoutRebuild() {}

    bool IsFading() const;

    static void RegisterType(engine::TypeBuilder<MainMenuScreen>& builder);

  protected:
    engine::Routine FadeOutOfMenu();

    engine::Ref<engine::CanvasGroup> _fadeFromCanvas;
    float _fadingTimer = 0.0f;

  private:
    std::shared_ptr<engine::RoutineHandle> _fade;
};
