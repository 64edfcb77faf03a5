#pragma once
// CharacterNavDetector: whether a character stands on any walkable face under a part of the scene
// (the chunks and face holders at or below transformToSearch). Level scripts and the older rotators
// ask it.
//
// Its three lists are filled on first use and never refreshed: chunks, holders or characters that
// appear later are not seen.

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class BaseCharacterLocomotion;
class GeoChunk;
class NavFaceHolder;

class CharacterNavDetector final : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> transformToSearch;

    /// Fills each list that is still unset: chunks and holders among the active objects at or below
    /// transformToSearch (none, after an error line, without it), characters among the scene's
    /// active objects.
    void FindObjects();
    /// The character's current face is a walkable face of a listed chunk or holder.
    bool IsCharacterOnNav(const BaseCharacterLocomotion* character);
    /// Any listed character, tested in order, is on one of the faces.
    bool IsCharacterOnNav();

    bool hasFoundObjects() const {
        return _geoChunks.has_value() && _navFaceHolders.has_value() && _characters.has_value();
    }
    std::size_t geoChunkCount() const { return _geoChunks ? _geoChunks->size() : 0; }
    std::size_t navFaceHolderCount() const { return _navFaceHolders ? _navFaceHolders->size() : 0; }
    std::size_t characterCount() const { return _characters ? _characters->size() : 0; }

  private:
    std::optional<std::vector<engine::Ref<GeoChunk>>> _geoChunks;
    std::optional<std::vector<engine::Ref<NavFaceHolder>>> _navFaceHolders;
    std::optional<std::vector<engine::Ref<BaseCharacterLocomotion>>> _characters;
};
