/*
 * Registers the sample's component types with the engine's reflection, each under a name, the
 * group "Sample" and its base class.
 */
#include "app/sample/register_sample_types.h"

#include "app/sample/sample_block_mesh.h"
#include "app/sample/sample_box.h"
#include "app/sample/sample_developer_console.h"
#include "app/sample/sample_front_end.h"
#include "app/sample/sample_icon_target.h"
#include "app/sample/sample_iris.h"
#include "app/sample/sample_launcher.h"
#include "app/sample/sample_overlay.h"
#include "app/sample/sample_scene_end.h"
#include "app/sample/sample_screen_fade.h"
#include "app/sample/sample_switch.h"
#include "engine/reflect/registration.h"

// Each name is a plain string equal to the class's name, so renaming a class does not change it. A
// new sample type needs its own line here, with the base it is to be registered under.
void RegisterSampleTypes() {
    engine::RegisterOnce<SampleOverlay, engine::Behaviour>("SampleOverlay", "Sample");
    engine::RegisterOnce<SampleBox, engine::Behaviour>("SampleBox", "Sample");
    engine::RegisterOnce<SampleBlockMesh, engine::Behaviour>("SampleBlockMesh", "Sample");
    // The base given here is WorldTapObject, not Behaviour as for most of the others.
    engine::RegisterOnce<SampleSwitch, GameLogic::WorldTapObject>("SampleSwitch", "Sample");
    // The four fields are listed in this callback, while a type such as SampleBlockMesh lists its
    // own in a static RegisterType.
    engine::RegisterOnce<SampleScreenFade, GameLogic::TaskNode>("SampleScreenFade", "Sample", [](auto& t) {
        t.Field("group", &SampleScreenFade::group)
            .Field("alpha", &SampleScreenFade::alpha)
            .Field("duration", &SampleScreenFade::duration)
            .Field("lockInput", &SampleScreenFade::lockInput);
    });
    engine::RegisterOnce<SampleLauncher, engine::Behaviour>("SampleLauncher", "Sample");
    engine::RegisterOnce<SampleFrontEnd, engine::Behaviour>("SampleFrontEnd", "Sample");
    engine::RegisterOnce<SampleSceneEnd, engine::Behaviour>("SampleSceneEnd", "Sample");
    engine::RegisterOnce<SampleDeveloperConsole, engine::Behaviour>("SampleDeveloperConsole", "Sample");
    engine::RegisterOnce<SampleIris, engine::Behaviour>("SampleIris", "Sample");
    engine::RegisterOnce<SampleIconTarget, engine::Behaviour>("SampleIconTarget", "Sample");
}
