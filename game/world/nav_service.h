#pragma once
// NavService: the scene's navigation service. Only the face the frame's final pass needs is declared
// here; the walkable graph fills it in.

#include "engine/core/object.h"
#include "tavik-common/core/General/service.h"

class NavService : public Service<NavService> {
public:
    /// The registered service; when none, the scene's active NavService, which is then registered.
    /// Logs nothing when the scene has none.
    static engine::Ref<NavService> Instance() { return LiveOrFoundInstance(); }

    /// Relinks the graph where its mode asks for it and prunes the edges of faces marked for it.
    /// Virtual so the final pass can be shown against a stand-in.
    virtual void FinalUpdate() {}
};
