#include "app/sample/register_sample_types.h"

#include "app/sample/sample_overlay.h"
#include "app/sample/sample_walker.h"
#include "engine/reflect/type_registry.h"

void RegisterSampleTypes() {
    if (!engine::Unregistered<SampleWalker>()) return;
    auto builder = engine::TypeRegistry::Register<SampleWalker>("SampleWalker", "Sample");
    builder.Base<AICharacter>();
    SampleWalker::RegisterType(builder);
    auto overlay = engine::TypeRegistry::Register<SampleOverlay>("SampleOverlay", "Sample");
    overlay.Base<engine::Behaviour>();
    SampleOverlay::RegisterType(overlay);
}
