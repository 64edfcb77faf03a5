/*
 * Turns a screen point into a nav face, fills a panel with a button for each live character and
 * puts an indicator over the face. OpenTeleportUI looks the face up first and changes nothing if
 * there is none; otherwise it shows both elements, rebuilds the rows and then places the
 * indicator. A button's handler keeps the point and the character, repeats the lookup on the click
 * and ends by calling CloseTeleportUI. Start publishes the component for Instance.
 */
#include "game/devtools/menus/dev_teleport_ui_service.h"

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "game/characters/ai_character.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "DevTeleportUIService";

NavFace* FaceUnder(engine::Vector3 screenPoint) {
    NavService* service = NavService::Instance().Get();
    return service != nullptr ? service->GetNavClosestToScreenPoint(screenPoint) : nullptr;
}

// An unassigned or destroyed element arrives here as null and is skipped, so the panel and the
// indicator can be missing independently.
void SetShown(engine::RectTransform* rect, bool shown) {
    if (rect != nullptr) rect->gameObject()->SetActive(shown);
}

}  // namespace

void DevTeleportUIService::Start() {
    _instance = engine::Ref<DevTeleportUIService>(this);
}

void DevTeleportUIService::OpenTeleportUI(engine::Vector3 teleportPosition) {
    NavFace* face = FaceUnder(teleportPosition);
    if (face == nullptr) return;
    engine::RectTransform* panel = TeleportUIPanel.Get();
    SetShown(panel, true);
    SetShown(TeleportPosIndicator.Get(), true);
    if (panel != nullptr) {
        // Destroyed at once, so a second open does not find the first open's buttons.
        engine::Transform* list = panel->gameObject()->transform();
        // The loop ends because immediate destruction lowers childCount on each pass; a deferred
        // destroy would leave the count unchanged and spin forever.
        while (list->childCount() > 0)
            engine::Object::DestroyImmediate(list->GetChild(list->childCount() - 1)->gameObject());
    }
    // Missing pieces cost only the rows: the code below still places the indicator.
    if (!buttonPrefab || panel == nullptr) {
        D::Error(kCategory, "no button template or no panel; the chooser lists no characters", this);
    } else {
        for (const engine::Ref<AICharacter>& entry : AICharacter::allCharacters()) {
            AICharacter* character = entry.Get();
            if (character == nullptr) continue;
            engine::GameObject* row =
                engine::Instantiate(buttonPrefab.Get(), panel->gameObject()->transform());
            if (row == nullptr) continue;
            row->SetActive(true);
            if (auto* label = row->GetComponentInChildren<engine::Text>(true))
                label->text = character->gameObject()->name;
            auto* button = row->GetComponentInChildren<engine::Button>(true);
            if (button == nullptr) continue;
            // Held as a reference rather than a raw pointer, so a character destroyed while the
            // chooser is open reads null at the click.
            const engine::Ref<AICharacter> chosen = entry;
            button->onClick.AddListener([this, chosen, teleportPosition] {
                // The face under the point now; the geometry may have moved since the chooser opened.
                NavFace* now = FaceUnder(teleportPosition);
                AICharacter* live = chosen.Get();
                if (now != nullptr && live != nullptr) live->TeleportToNav(now, nullptr);
                CloseTeleportUI();
            });
        }
    }
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = developerCanvas.Get();
    engine::RectTransform* indicator = TeleportPosIndicator.Get();
    if (camera == nullptr || canvas == nullptr || indicator == nullptr) return;
    // The indicator goes to the projected position of the face itself, which can differ from the
    // point that was asked for.
    const engine::Vector3 screen = camera->WorldToScreenPoint(face->worldPosition);
    engine::Vector2 local;
    // Anchored positions are in canvas space, not pixels. On a 200 x 100 screen with a centred
    // origin, screen point (120, 60) becomes (20, 10).
    const engine::RectTransform* canvasRect = engine::RectTransform::Of(canvas->gameObject());
    if (canvasRect != nullptr && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                     *canvasRect, {screen.x, screen.y}, nullptr, local))
        indicator->SetAnchoredPosition({local.x, local.y});
}

void DevTeleportUIService::CloseTeleportUI() {
    SetShown(TeleportUIPanel.Get(), false);
    SetShown(TeleportPosIndicator.Get(), false);
}
