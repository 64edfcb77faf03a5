#pragma once
// DevTeleportUIService: a development chooser that teleports one of the scene's characters to the
// walkable face under a screen point. Opening lists one button per character and marks the face; a
// click asks for the face under the point again (the geometry may have moved since), teleports that
// character there and closes the chooser. When no face lies there any more nobody moves.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

class DevTeleportUIService : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> TeleportUIPanel;
    engine::Ref<engine::RectTransform> TeleportPosIndicator;
    engine::Ref<engine::GameObject> buttonPrefab;
    engine::Ref<engine::Canvas> developerCanvas;

    /// The chooser whose start step ran last; kept when it is destroyed (it then reads null).
    static DevTeleportUIService* Instance() { return _instance.Get(); }

    void Start() override;

    /// Nothing when no face lies under the screen point.
    void OpenTeleportUI(engine::Vector3 teleportPosition);
    void CloseTeleportUI();

  private:
    static inline engine::Ref<DevTeleportUIService> _instance;
};
