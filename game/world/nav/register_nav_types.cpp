#include "game/world/nav/register_nav_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/nav/nav_blocker.h"
#include "game/world/nav/nav_blocker_plane.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "game/world/nav/nav_edge_creator.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_creator.h"
#include "game/world/nav/nav_service.h"

namespace {

using engine::TypeRegistry;
using engine::Unregistered;

void RegisterNavEnums() {
    if (Unregistered<NavFace::NavFaceType>())
        TypeRegistry::RegisterEnum<NavFace::NavFaceType>("NavFace.NavFaceType", kGameModule,
                                                         {{"Flat", 0}, {"Stairs", 1}, {"Ladder", 2}});
    if (Unregistered<NavFace::NavAudioType>())
        TypeRegistry::RegisterEnum<NavFace::NavAudioType>("NavFace.NavAudioType", kGameModule,
                                                          {{"Default", 0},
                                                           {"Deck", 1},
                                                           {"Leaves", 2},
                                                           {"Snow", 3},
                                                           {"Wet", 4},
                                                           {"Extra_01", 100},
                                                           {"Extra_02", 101},
                                                           {"Extra_03", 102}});
    if (Unregistered<NavEdgeLink::NavLinkType>())
        TypeRegistry::RegisterEnum<NavEdgeLink::NavLinkType>(
            "NavEdgeLink.NavLinkType", kGameModule,
            {{"Flat", 1}, {"OrientationChange", 2}, {"Stairs", 4}, {"Ladder", 8}, {"Blocker", 16}});
    if (Unregistered<NavBlockerType>())
        TypeRegistry::RegisterEnum<NavBlockerType>("NavBlockerType", kGameModule,
                                                   {{"Normal", 1}, {"Crow", 2}, {"Totem", 4}});
    if (Unregistered<Door::DoorStartState>())
        TypeRegistry::RegisterEnum<Door::DoorStartState>("Door.DoorStartState", kGameModule,
                                                         {{"Closed", 0}, {"Open", 1}});
}

void RegisterNavRecords() {
    if (Unregistered<NavEdgeCreator>())
        TypeRegistry::Register<NavEdgeCreator>("NavEdgeCreator", kGameModule)
            .Field("enabled", &NavEdgeCreator::enabled)
            .Field("localPosition", &NavEdgeCreator::localPosition)
            .Field("localRotation", &NavEdgeCreator::localRotation)
            .Field("width", &NavEdgeCreator::width);
    if (Unregistered<NavFaceCreator>())
        TypeRegistry::Register<NavFaceCreator>("NavFaceCreator", kGameModule)
            .Field("enabled", &NavFaceCreator::enabled)
            .Field("localPosition", &NavFaceCreator::localPosition)
            .Field("localRotation", &NavFaceCreator::localRotation)
            .Field("edges", &NavFaceCreator::edges);
}

void RegisterNavComponents() {
    if (Unregistered<NavService>()) {
        auto builder = TypeRegistry::Register<NavService>("NavService", kGameModule);
        builder.Base<engine::Behaviour>();
        NavService::RegisterType(builder);
    }
    if (Unregistered<NavBlocker>()) {
        auto builder = TypeRegistry::Register<NavBlocker>("NavBlocker", kGameModule);
        builder.Base<engine::Behaviour>();
        NavBlocker::RegisterType(builder);
    }
    if (Unregistered<NavBlockerPlane>()) {
        auto builder = TypeRegistry::Register<NavBlockerPlane>("NavBlockerPlane", kGameModule);
        builder.Base<NavBlocker>();
        NavBlockerPlane::RegisterType(builder);
    }
    if (Unregistered<NavBlockerVolume>()) {
        auto builder = TypeRegistry::Register<NavBlockerVolume>("NavBlockerVolume", kGameModule);
        builder.Base<NavBlocker>();
        NavBlockerVolume::RegisterType(builder);
    }
    if (Unregistered<Door>()) {
        auto builder = TypeRegistry::Register<Door>("Door", kGameModule);
        builder.Base<engine::Behaviour>();
        Door::RegisterType(builder);
    }
}

}  // namespace

void RegisterNavTypes() {
    RegisterNavEnums();
    RegisterNavRecords();
    RegisterNavComponents();
}
