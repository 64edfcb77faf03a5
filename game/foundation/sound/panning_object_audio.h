#pragma once
// PanningObjectAudio: pans a character's sound across the screen, and silences the character's
// movement sounds while it is outside a screen rectangle (viewport units of the game camera).

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/character_locomotion_audio.h"

class PanningObjectAudio : public engine::Behaviour {
  public:
    void Start() override;
    void LateUpdate() override;

    const engine::Rect& screenRect() const { return _screenRect; }
    void SetScreenRect(const engine::Rect& rect) { _screenRect = rect; }
    static constexpr const char* parameterName() { return _parameterName; }

    static void RegisterType(engine::TypeBuilder<PanningObjectAudio>& builder) {
        builder.Field("_screenRect", &PanningObjectAudio::_screenRect);
    }

  private:
    static constexpr const char* _parameterName = "screen_x_position";

    /// Viewport coordinates: 0 to 1 across and up the camera's view. The right and top edges lie outside.
    engine::Rect _screenRect{0.0f, 0.0f, 1.0f, 1.0f};
    /// May be absent: the pan is posted all the same.
    engine::Ref<CharacterLocomotionAudio> _locomotionAudio;
    engine::Ref<engine::Camera> _camera;
};
