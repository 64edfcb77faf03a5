#include "game/front-end/mandala/mandala_controller.h"

#include "engine/core/engine.h"
#include "game/front-end/mandala/mandala_serializer.h"

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls = [] {
        engine::Engine::AddResetHook([] { Calls().clear(); });
        return std::vector<std::string>();
    }();
    return calls;
}

}  // namespace

void MandalaController::LoadMandalasFromDisk() {
    Calls().push_back("Load " + MandalaSerializer::GetSavePath());
}

void MandalaController::SaveMandalasToDisk() {
    Calls().push_back("Save " + MandalaSerializer::GetSavePath());
}

const std::vector<std::string>& MandalaController::DiskCalls() {
    return Calls();
}
