// GeoChunk: the block list the scene stores (CHUNK_FORMAT.md), written from the live block and face
// objects and read back into new ones.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/new_object.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "tavik-common/core/Console/d.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Log lines name the game object; a chunk without one falls back to its own name.
std::string ChunkName(const GeoChunk& chunk) {
    return chunk.gameObject() != nullptr ? chunk.gameObject()->name : chunk.name;
}

// Both paths return a normalised rotation; the tolerance only decides whether an error is logged.
// A length of 1.0005 passes in silence, while 1.01 is off by 0.01, more than 0.001, and is
// reported under the name given in what.
Quaternion UnitRotation(Quaternion q, const GeoChunk& chunk, const std::string& what) {
    const float length = std::sqrt(Quaternion::Dot(q, q));
    if (std::fabs(length - 1.0f) <= kGeoUnitRotationTolerance) return q.normalized();
    D::Error("Geo",
             "GeoChunk " + ChunkName(chunk) + ": " + what + " is not a unit rotation (length " +
                 std::to_string(length) + "); normalised",
             &chunk);
    return q.normalized();
}

}  // namespace

void GeoChunk::OnBeforeSerialize() {
    _storedBlocks = StoredFormOfBlocks();
}

// Keeps the live block order and leaves out faces that still match a new block's, so an untouched
// block is stored with an empty face list. OnAfterDeserialize compares against this same form, so
// equal geometry must give equal lists.
std::vector<GeoChunk::BlockEntry> GeoChunk::StoredFormOfBlocks() const {
    std::vector<BlockEntry> entries;
    entries.reserve(blocks.size());
    const GeoFaceSettings defaults;
    for (const engine::Ref<GeoBlock>& ref : blocks) {
        const GeoBlock* block = ref.Get();
        if (block == nullptr) continue;
        BlockEntry& entry = entries.emplace_back();
        entry.blockId = block->blockId;
        entry.localPosition = block->localPosition;
        entry.localRotation = block->localRotation;
        for (int slot = 0; slot < kGeoFacesPerBlock; ++slot) {
            const GeoFace* face = block->FaceAt(slot);
            if (face == nullptr) continue;
            const GeoBlock::SlotAxes& axes = GeoBlock::kSlotAxes[slot];
            // Axes are judged apart from the settings: a face with default settings is still
            // stored when its normal or up was changed.
            const bool ownAxes = face->normal == axes.normal && face->up == axes.up;
            if (static_cast<const GeoFaceSettings&>(*face) == defaults && ownAxes) continue;
            FaceEntry& faceEntry = entry.faces.emplace_back();
            // Copies the shared settings only. faceId follows from block id and side, and isInner
            // is worked out again after a rebuild, so neither is stored.
            static_cast<GeoFaceSettings&>(faceEntry) = *face;
            faceEntry.side = static_cast<Side>(slot);
            if (!ownAxes) {
                // Left empty, these two tell RebuildFromStored to keep the slot's own axes.
                faceEntry.normal = face->normal;
                faceEntry.up = face->up;
            }
        }
    }
    return entries;
}

void GeoChunk::OnAfterDeserialize() {
    if (!_storedBlocks.has_value()) return;
    // The list is taken out and the optional emptied, so a later read that brings no block list
    // stops at the check above.
    const std::vector<BlockEntry> entries = std::move(*_storedBlocks);
    _storedBlocks.reset();
    // What a write left behind, or a copy of what stands: the live objects are kept.
    if (entries == StoredFormOfBlocks()) return;
    RebuildFromStored(entries);
    // New faces start with isInner false and the stored entries carry no value for it, so this
    // must follow the rebuild.
    UpdateInnerFaces();
    if (hasAwoken()) {
        CheckRequiredComponents();
        UpdateMesh(false);
    } else {
        // Before the chunk has awoken no mesh is built here; the flag leaves that to set-up.
        _buildMeshOnSetUp = true;
    }
}

// Replaces the live blocks in two passes: the first settles which entries keep their id, the
// second makes the blocks. With the counter at 1 and stored ids 0, 20 and 50, the first block
// tries 20, finds it taken and gets 30; the others keep theirs, and the counter ends at 5.
void GeoChunk::RebuildFromStored(const std::vector<BlockEntry>& entries) {
    DestroyGeometryObjects();
    const std::string chunkName = ChunkName(*this);

    // Given ids first, so blocks without one never take an id listed further down.
    std::vector<bool> ownId(entries.size(), false);
    std::unordered_set<int> taken;
    int highestGiven = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int id = entries[i].blockId;
        // Zero means no id was given, so the block gets a new one without an error.
        if (id == 0) continue;
        // Face ids lie between block ids: 25 is the face in slot 4 of block 20, so it cannot name
        // a block.
        if (id < 0 || id % kGeoBlockIdStride != 0) {
            D::Error("Geo",
                     "GeoChunk " + chunkName + ": block id " + std::to_string(id) +
                         " is not a positive multiple of 10; the block takes a new id",
                     this);
            continue;
        }
        if (!taken.insert(id).second) {
            D::Error("Geo",
                     "GeoChunk " + chunkName + ": block id " + std::to_string(id) +
                         " is listed twice; the later block takes a new id",
                     this);
            continue;
        }
        ownId[i] = true;
        highestGiven = std::max(highestGiven, id / kGeoBlockIdStride);
    }

    blocks.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const BlockEntry& entry = entries[i];
        auto* block = engine::NewObject<GeoBlock>();
        if (ownId[i]) {
            block->InitWithID(entry.blockId / kGeoBlockIdStride);
        } else {
            // The counter moves before it is used, since its present value may already have been
            // handed out.
            do {
                ++_idCounter;
            } while (taken.contains(_idCounter * kGeoBlockIdStride));
            block->InitWithID(_idCounter);
        }
        const std::string blockName = "block " + std::to_string(block->blockId);
        block->localPosition = entry.localPosition;
        // Euler angles win over localRotation when both are stored, and skip the length check.
        block->localRotation = entry.localEulerAngles
                                   ? Quaternion::Euler(*entry.localEulerAngles)
                                   : UnitRotation(entry.localRotation, *this, blockName + " localRotation");

        std::array<bool, kGeoFacesPerBlock> seen{};
        for (const FaceEntry& faceEntry : entry.faces) {
            const int slot = static_cast<int>(faceEntry.side);
            if (faceEntry.side == kNoSide) {
                D::Error(
                    "Geo",
                    "GeoChunk " + chunkName + ": a face entry of " + blockName +
                        " names no side (Top, Bottom, Left, Right, Front, Back, or 0 to 5); entry ignored",
                    this);
                continue;
            }
            // Must come before slot is used as an index into seen.
            if (slot < 0 || slot >= kGeoFacesPerBlock) {
                D::Error("Geo",
                         "GeoChunk " + chunkName + ": " + blockName + " lists face side " +
                             std::to_string(slot) +
                             ", which is no side (0 to 5, or Top, Bottom, Left, Right, Front, Back); entry "
                             "ignored",
                         this);
                continue;
            }
            if (seen[static_cast<std::size_t>(slot)]) {
                D::Error("Geo",
                         "GeoChunk " + chunkName + ": " + blockName + " lists face side " +
                             std::to_string(slot) + " twice; the later entry is ignored",
                         this);
                continue;
            }
            seen[static_cast<std::size_t>(slot)] = true;
            GeoFace* face = block->FaceAt(slot);
            // Assigning through the base leaves the faceId and axes the block gave the face. It
            // also brings the stored rotation unchecked, so the rotation has to be set after this
            // line.
            static_cast<GeoFaceSettings&>(*face) = faceEntry;
            const std::string faceName = "face " + std::to_string(face->faceId) + " rotation";
            face->rotation = faceEntry.eulerAngles ? Quaternion::Euler(*faceEntry.eulerAngles)
                                                   : UnitRotation(faceEntry.rotation, *this, faceName);
            if (faceEntry.normal) face->normal = *faceEntry.normal;
            if (faceEntry.up) face->up = *faceEntry.up;
        }
        blocks.emplace_back(block);
    }
    // Blocks that kept their id did not move the counter, so it is raised to the highest of them.
    _idCounter = std::max(_idCounter, highestGiven);
}
