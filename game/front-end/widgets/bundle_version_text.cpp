/*
 * Reads the version once and copies it to whichever label components the object has; with neither,
 * it does nothing and logs nothing.
 */
#include "game/front-end/widgets/bundle_version_text.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/foundation/services/application_info.h"

void BundleVersionText::Start() {
    const std::string version = ApplicationInfo::bundleVersion();
    if (auto* text = gameObject()->GetComponent<engine::Text>()) text->text = version;
    if (auto* mesh = gameObject()->GetComponent<engine::TextMesh>()) mesh->text = version;
}
