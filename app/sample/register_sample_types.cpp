#include "app/sample/register_sample_types.h"

#include "app/sample/sample_box.h"
#include "app/sample/sample_walker.h"
#include "engine/reflect/type_registry.h"

void RegisterSampleTypes() {
    if (!engine::Unregistered<SampleWalker>()) return;
    auto builder = engine::TypeRegistry::Register<SampleWalker>("SampleWalker", "Sample");
    builder.Base<AICharacter>();
    SampleWalker::RegisterType(builder);
    auto box = engine::TypeRegistry::Register<SampleBox>("SampleBox", "Sample");
    box.Base<engine::Behaviour>();
    SampleBox::RegisterType(box);
}
