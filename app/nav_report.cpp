/*
 * Writes a frame by frame account of navigation by comparing the live state with records kept from
 * the previous frame: taps, walkers, links between faces, the ping and the totems. AfterFrame runs
 * one step for each of these, and each step updates its own record after writing its lines. All of
 * them name faces through FaceName, which keeps a cache keyed by face pointer and fills it from
 * the scene on demand. Lines that come from address-ordered data are sorted by text first, so that
 * the output does not depend on memory layout.
 */
#include "app/nav_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/characters/totem_character.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_constants.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_connection_results.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"

namespace app {

namespace {

// Indexed by a face's slot within its block, so the order must match the numbering of face ids
// that NameFaces takes apart.
constexpr const char* kSideNames[] = {"Top", "Bottom", "Left", "Right", "Front", "Back"};

// Values within 0.001 of a whole number print as integers, which hides float noise: 2.9996 gives
// "3" and 2.5 gives "2.50". The integer cast also turns a tiny negative such as -0.0004 into "0"
// rather than "-0".
std::string Coordinate(float value) {
    const float rounded = std::round(value);
    char text[24];
    if (std::fabs(value - rounded) < 1e-3f)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(rounded));
    else
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// The type is a bit mask, so a link can carry several names: Flat and Stairs together give
// "Flat|Stairs". Bits outside the table are dropped, and if nothing matches the result is "None".
std::string LinkTypeName(int type) {
    using T = NavEdgeLink::NavLinkType;
    std::string name;
    const std::pair<T, const char*> names[] = {{T::Flat, "Flat"},
                                               {T::OrientationChange, "OrientationChange"},
                                               {T::Stairs, "Stairs"},
                                               {T::Ladder, "Ladder"},
                                               {T::Blocker, "Blocker"}};
    for (const auto& [bit, text] : names) {
        if ((type & static_cast<int>(bit)) == 0) continue;
        if (!name.empty()) name += "|";
        name += text;
    }
    return name.empty() ? "None" : name;
}

}  // namespace

void NavReport::Emit(int frame, const std::string& text) {
    char prefix[24];
    // The widest int takes 11 characters, so the prefix needs at most 19 plus the terminator and
    // fits the buffer.
    std::snprintf(prefix, sizeof prefix, "frame %4d  ", frame);
    _sink(prefix + text);
}

// Sorts the caller's vector in place, so pass a list whose order no longer matters.
void NavReport::EmitSorted(int frame, std::vector<std::string>& lines) {
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) Emit(frame, line);
}

void NavReport::AfterFrame() {
    const engine::Ref<NavService> service = NavService::Instance();
    if (service.Get() == nullptr) return;
    // The frame just run; the count has moved on past it.
    const int frame = engine::Time::frameCount() - 1;
    // The order of these calls is the order of lines within a frame: a tap comes before the walk
    // that starts in the same frame, and walkers come before link changes.
    ReportTap(frame);
    ReportCharacters(frame);
    ReportLinks(*service, frame);
    ReportPing(frame);
    ReportTotems(frame);
}

void NavReport::NameFaces() {
    std::vector<GeoChunk*> chunks;
    engine::FindObjectsOfType(chunks);
    for (const GeoChunk* chunk : chunks) {
        for (const engine::Ref<GeoFaceNavPair>& pair : chunk->geoFaceNavPairs) {
            if (pair.Get() == nullptr || !pair->navFace) continue;
            const int faceId = pair->geoFaceId;
            // Integer division rounds the face id down to its block's id, and the remainder less
            // one is the side. With a stride of 10, say, face 23 belongs to block 20 and has slot
            // 2, "Left". Face 20 would have slot -1, which the range check below turns into "face
            // 20".
            const int blockId = faceId / kGeoBlockIdStride * kGeoBlockIdStride;
            const int slot = faceId - blockId - 1;
            const GeoBlock* block = chunk->GetBlockWithID(blockId);
            std::string name = chunk->gameObject()->name;
            if (block != nullptr) {
                name += " " + Coordinate(block->localPosition.x) + "," + Coordinate(block->localPosition.y) +
                        "," + Coordinate(block->localPosition.z);
            }
            name += " ";
            name +=
                slot >= 0 && slot < kGeoFacesPerBlock ? kSideNames[slot] : "face " + std::to_string(faceId);
            _names[pair->navFace.get()] = std::move(name);
        }
    }
    // Holders come after the chunks, so where both know a face the holder's object name replaces
    // the block name.
    std::vector<NavFaceHolder*> holders;
    engine::FindObjectsOfType(holders);
    for (const NavFaceHolder* holder : holders) {
        if (holder->navFace() != nullptr) _names[holder->navFace()] = holder->gameObject()->name;
    }
}

// A miss rescans the whole scene, which picks up faces created since the last scan. A face that
// still has no name falls back to its index in the service's list; that fallback is not cached, so
// asking for such a face again scans again.
std::string NavReport::FaceName(const NavFace* face) {
    if (face == nullptr) return "nothing";
    auto found = _names.find(face);
    if (found == _names.end()) {
        NameFaces();
        found = _names.find(face);
    }
    if (found != _names.end()) return found->second;
    if (const engine::Ref<NavService> service = NavService::Instance(); service.Get() != nullptr) {
        const std::vector<NavFace*>& faces = service->navFaces();
        const auto at = std::find(faces.begin(), faces.end(), face);
        if (at != faces.end()) return "face #" + std::to_string(at - faces.begin());
    }
    return "an unregistered face";
}

std::string NavReport::LinkText(const LinkRecord& link) {
    // The two faces in name order: the record's own order is by address, which differs between runs.
    std::string first = FaceName(link.a->navFace);
    std::string second = FaceName(link.b->navFace);
    if (second < first) std::swap(first, second);
    return first + " <-> " + second + " (" + LinkTypeName(link.type) +
           (link.onScreenOnly ? ", meeting on screen only)" : ")");
}

// Each face brings its own leading arrow, so the text can be appended directly to the name of the
// starting face; an empty path adds nothing.
std::string NavReport::PathText(const std::vector<NavFace*>& path) {
    std::string text;
    for (const NavFace* face : path) text += " > " + FaceName(face);
    return text;
}

void NavReport::ReportLinks(const NavService& service, int frame) {
    // Until the first configuration is done nothing is recorded, so the links made while the graph
    // is being set up don't appear as single changes.
    if (!service.firstConfigurationDone()) return;
    std::vector<LinkRecord> now;
    now.reserve(service.navLinks().size());
    for (const NavEdgeLink* link : service.navLinks()) {
        if (link == nullptr || link->a == nullptr || link->b == nullptr) continue;
        LinkRecord record;
        // Ordering the two edges by address gives a link the same record whichever end it lists
        // first, so swapped ends don't read as one link broken and another made.
        record.a = std::min<const NavEdge*>(link->a, link->b);
        record.b = std::max<const NavEdge*>(link->a, link->b);
        record.type = static_cast<int>(link->navLinkType);
        // Without connection results a link counts as meeting in the world.
        record.onScreenOnly =
            link->connectionResults != nullptr && !link->connectionResults->closeInWorldSpace;
        now.push_back(record);
    }
    // The binary searches below need both lists sorted; this list becomes the next frame's _links,
    // so sorting it here covers both.
    std::sort(now.begin(), now.end());
    if (!_graphReported) {
        _graphReported = true;
        const auto onScreen =
            std::count_if(now.begin(), now.end(), [](const LinkRecord& r) { return r.onScreenOnly; });
        Emit(frame, "graph linked: " + std::to_string(service.navFaces().size()) + " faces, " +
                        std::to_string(now.size()) + " links (" + std::to_string(onScreen) +
                        " meeting on screen only)");
        // Records sort by address for the diff; lines go out sorted by text, the same in every run.
        std::vector<std::string> lines;
        for (const LinkRecord& link : now) lines.push_back("  link " + LinkText(link));
        EmitSorted(frame, lines);
        _links = std::move(now);
        return;
    }
    // Both differences are taken before _links is replaced. Broken links go out ahead of made
    // ones, each group sorted separately.
    std::vector<std::string> broken;
    for (const LinkRecord& old : _links) {
        if (!std::binary_search(now.begin(), now.end(), old))
            broken.push_back("link broken: " + LinkText(old));
    }
    EmitSorted(frame, broken);
    std::vector<std::string> made;
    for (const LinkRecord& link : now) {
        if (!std::binary_search(_links.begin(), _links.end(), link))
            made.push_back("link made: " + LinkText(link));
    }
    EmitSorted(frame, made);
    _links = std::move(now);
}

void NavReport::ReportTap(int frame) {
    const NavInput* input = NavInput::Instance();
    if (input == nullptr) return;
    // The counter can rise by more than one between frames. Going from 2 to 4 writes two lines,
    // both with the position of the last refused tap, the only one read here.
    for (; _refusedTapsSeen < input->refusedTaps(); ++_refusedTapsSeen) {
        char where[64];
        std::snprintf(where, sizeof where, "tap at (%.0f, %.0f) refused: nav input is off",
                      static_cast<double>(input->lastRefusedTap().x),
                      static_cast<double>(input->lastRefusedTap().y));
        Emit(frame, where);
    }
    // A new input time is the sign of a new accepted tap, so the same tap isn't reported again in
    // later frames.
    if (input->lastInputTime() == _lastTapTime) return;
    _lastTapTime = input->lastInputTime();
    const engine::Vector3 at = input->tapPosition();
    char where[48];
    std::snprintf(where, sizeof where, "tap at (%.0f, %.0f): ", static_cast<double>(at.x),
                  static_cast<double>(at.y));
    const std::size_t candidates = input->tapInputCloseFaces().size();
    // With no candidates the chosen face is not consulted, so the line ends in "chose nothing".
    const NavFace* chosen = candidates == 0 ? nullptr : input->tapInputChosenFace();
    Emit(frame, std::string(where) + std::to_string(candidates) +
                    (candidates == 1 ? " candidate" : " candidates") + ", chose " + FaceName(chosen));
}

void NavReport::ReportCharacters(int frame) {
    std::vector<AIWalkerCharacter*> walkers;
    engine::FindObjectsOfType(walkers);
    for (const AIWalkerCharacter* walker : walkers) {
        const auto* locomotion =
            dynamic_cast<const SubtractedCharacterLocomotion*>(walker->baseCharLocomotion.Get());
        // Walkers with another kind of locomotion, or none, are left out.
        if (locomotion == nullptr) continue;
        const std::string& name = walker->gameObject()->name;
        // A reference into the map: the tests below compare with last frame's values, and the
        // assignment at the end of the loop body overwrites them for the next frame.
        CharacterRecord& was = _characters[walker];
        const LocoStep& step = *locomotion->currentStep();
        const bool moving = locomotion->isMoving();
        const NavFace* destination = locomotion->GetDestination();
        const NavFace* face = locomotion->currentFace();
        // A change of destination in mid-walk counts as setting off again, with a new path line.
        if (moving && (!was.moving || destination != was.destination)) {
            // The faces still ahead: the end of the step in progress, then each later step's.
            std::vector<NavFace*> ahead;
            if (step.end.face != nullptr && step.end.face != step.start.face) ahead.push_back(step.end.face);
            const std::vector<AStarPathfinder::PathStep>& path = locomotion->currentPath();
            // Clamping before the cast keeps a negative index from becoming a huge unsigned one.
            // An index of -1 starts at step 0; an index of 1 in a path of four adds steps 2 and 3,
            // as the step in progress was added above.
            for (std::size_t i = static_cast<std::size_t>(std::max(locomotion->pathIndex() + 1, 0));
                 i < path.size(); ++i)
                if (path[i].destinationEdge != nullptr) ahead.push_back(path[i].destinationEdge->navFace);
            Emit(frame, name + " sets off for " + FaceName(destination) + ": " + FaceName(step.start.face) +
                            PathText(ahead) + " (" + std::to_string(ahead.size()) +
                            (ahead.size() == 1 ? " face)" : " faces)"));
        }
        if (moving) {
            // A moving walker gets this line every frame, after any line for setting off.
            const engine::Vector3 at = walker->transform()->position();
            char progress[16];
            std::snprintf(progress, sizeof progress, "%.2f", static_cast<double>(step.progress));
            Emit(frame, name + " at (" + Coordinate(at.x) + ", " + Coordinate(at.y) + ", " +
                            Coordinate(at.z) + ") on " + FaceName(face) + ", step " +
                            FaceName(step.start.face) + " > " + FaceName(step.end.face) + " at " + progress);
        } else if (was.moving && face == was.destination) {
            // Arrival is tested before the stop, so a walker whose destination is also the face it
            // was leaving is reported as arrived.
            Emit(frame, name + " arrived at " + FaceName(face));
        } else if (was.moving && face == was.leaving) {
            // A broken link leaves the walker on the face it was leaving.
            Emit(frame, name + " stopped on " + FaceName(face) + " short of " + FaceName(was.destination));
        } else if (face != was.face && was.face != nullptr) {
            // Put elsewhere, walking or not: a teleport, or a door taking the walker in.
            Emit(frame, name + " placed on " + FaceName(face));
        }
        // The start of the current step is kept as the face being left, which the stop test reads
        // in the frame after movement ends. It is null while the walker stands.
        was = {moving, moving ? destination : was.destination, face, moving ? step.start.face : nullptr};
    }
}

void NavReport::ReportPing(int frame) {
    const NavIndicator* indicator = NavIndicator::Instance();
    const NavFace* face = indicator != nullptr ? indicator->navFace() : nullptr;
    // Only a change of face is reported. A ping that jumps straight from one face to another
    // writes just the new "ping on" line, and a repeated ping on the same face writes nothing.
    if (face == _pingFace) return;
    if (face != nullptr)
        Emit(frame, "ping on " + FaceName(face));
    else
        Emit(frame, "ping ended on " + FaceName(_pingFace));
    _pingFace = face;
}

void NavReport::ReportTotems(int frame) {
    std::vector<TotemCharacter*> totems;
    engine::FindObjectsOfType(totems);
    for (const TotemCharacter* totem : totems) {
        const NavFace* face = totem->currentFace();
        // try_emplace stores the face only for a totem not seen before; otherwise it returns the
        // existing record untouched, to be compared with the current face.
        const auto [seen, first] = _totemFaces.try_emplace(totem, face);
        // Where a totem stands first is the scene's, not a move.
        if (first || seen->second == face) continue;
        // A null face is recorded without a line, so a totem that leaves its face and comes back
        // to the same one is reported as reaching it again.
        seen->second = face;
        if (face != nullptr) Emit(frame, totem->gameObject()->name + " reaches " + FaceName(face));
    }
}

}  // namespace app
