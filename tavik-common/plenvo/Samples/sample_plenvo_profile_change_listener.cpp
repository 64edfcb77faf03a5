#include "tavik-common/plenvo/Samples/sample_plenvo_profile_change_listener.h"

#include "tavik-common/plenvo/language_mapping.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

namespace TavikCommon::PlenvoGames {

void SamplePlenvoProfileChangeListener::Start() {
    if (engine::Ref<PlenvoProfileHandler> handler = PlenvoProfileHandler::Instance())
        handler->AddProfileChangeReceiver(this);
}

void SamplePlenvoProfileChangeListener::OnDestroy() {
    if (engine::Ref<PlenvoProfileHandler> handler = PlenvoProfileHandler::Instance())
        handler->RemoveProfileChangeReceiver(this);
}

void SamplePlenvoProfileChangeListener::ProfileChanged(const std::string& currentPlayerId,
                                                       const std::string& previousPlayerId) {
    // A receiver of a real game would drop the previous player's state here when the two differ.
    [[maybe_unused]] const bool switched = currentPlayerId != previousPlayerId;
}

void SamplePlenvoProfileChangeListener::ProfileLocaleChanged(const std::string& languageCode) {
    // A real receiver would switch the game's language to the variant.
    [[maybe_unused]] const SpecialLanguageCase variant = LanguageMapping::CheckVariant(languageCode);
}

}  // namespace TavikCommon::PlenvoGames
