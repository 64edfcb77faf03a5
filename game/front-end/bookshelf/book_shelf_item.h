#pragma once
// BookShelfItem: a book on the shelf. A tap on the book nearest the screen centre opens it: it moves
// forward, grows, fades its title in and darkens the shelf behind it; once grown its play and back
// buttons take taps. The back button closes it again.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class BookShelfButton;
class BookShelfBackButton;

class BookShelfItem : public engine::Behaviour, public ITouchDriver {
  public:
    static constexpr float kOpenZ = -5.0f;
    static constexpr float kOpenScale = 1.5f;

    engine::Ref<BookShelfButton> button;
    engine::Ref<BookShelfBackButton> backButton;
    /// The book's collider takes the size of its body at start.
    bool autoAdjustColliderSize = true;

    void StartExpand();
    void StartRetract();
    /// Both buttons take taps.
    void EndExpand();
    void EndRetract();
    void ActivateButton(bool activate);
    void ActivateBackButton(bool activate);

    bool animating() const { return _animating; }
    bool focussed() const { return _focussed; }

    void TouchBegan(GameTouch&) override {}
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch&) override {}
    void TouchEnded(GameTouch&) override {}
    /// Opens the book when it is the one nearest the centre, closed and at rest.
    void OnTap(GameTouch& touch) override;
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch&) override { return true; }
    bool CanHandleDrag(GameTouch&) override { return false; }
    std::string GetDriverName() override;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<BookShelfItem>& builder);

  private:
    /// Fades the title's alpha between the two values over the shelf's transition time.
    void FadeText(float fromAlpha, float toAlpha);

    engine::Vector3 _fromScale;
    engine::Vector3 _toScale;
    engine::Vector3 _toPosition;
    float _t = 0.0f;
    /// The shelf's transition time when the animation began; the shelf may go during it.
    float _transitionTime = 0.4f;
    bool _animating = false;
    bool _focussed = false;
};
