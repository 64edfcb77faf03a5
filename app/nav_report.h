#pragma once
// NavReport: what happened on the walkable graph, a line per event, for the host's console. After each
// frame it compares the graph with the frame before (links made and broken), and reads the taps the
// tap-to-walk input took, what the walking characters do (setting off with their path, where they are
// on each frame they move, where they stop), the ping, and the faces the totems reach.
// Faces are named by their host: "Floor 1,0,2 Top" for a block face, the object name for a face holder.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class NavEdge;
class NavEdgeLink;
class NavFace;
class NavService;

namespace app {

class NavReport {
  public:
    using Sink = std::function<void(const std::string& line)>;

    explicit NavReport(Sink sink) : _sink(std::move(sink)) {}

    /// Call after every frame.
    void AfterFrame();
    /// A new scene is active: the records of the scene gone point into its freed graph, so they go and
    /// the new scene's graph is reported afresh.
    void SceneChanged() {
        _graphReported = false;
        _links.clear();
        _names.clear();
        _lastTapTime = -1.0f;
        _refusedTapsSeen = 0;
        _pingFace = nullptr;
        _totemFaces.clear();
        _characters.clear();
    }

    /// A face's name as the report writes it; "face #N" (registration order) when no host is known.
    std::string FaceName(const NavFace* face);

  private:
    struct LinkRecord {
        const NavEdge* a = nullptr;  ///< the lower address of the two edges
        const NavEdge* b = nullptr;
        int type = 0;
        bool onScreenOnly = false;
        bool operator<(const LinkRecord& other) const { return a != other.a ? a < other.a : b < other.b; }
        bool operator==(const LinkRecord& other) const { return a == other.a && b == other.b; }
    };

    void ReportLinks(const NavService& service, int frame);
    void ReportTap(int frame);
    void ReportCharacters(int frame);
    void ReportPing(int frame);
    /// A line each time a totem comes to stand on another face.
    void ReportTotems(int frame);
    void NameFaces();
    std::string LinkText(const LinkRecord& link);
    std::string PathText(const std::vector<NavFace*>& path);
    void Emit(int frame, const std::string& text);
    void EmitSorted(int frame, std::vector<std::string>& lines);

    Sink _sink;
    bool _graphReported = false;
    std::vector<LinkRecord> _links;
    std::unordered_map<const NavFace*, std::string> _names;
    float _lastTapTime = -1.0f;
    int _refusedTapsSeen = 0;
    const NavFace* _pingFace = nullptr;
    std::unordered_map<const void*, const NavFace*> _totemFaces;
    /// What each walking character was doing after the frame before.
    struct CharacterRecord {
        bool moving = false;
        const NavFace* destination = nullptr;
        const NavFace* face = nullptr;
        const NavFace* leaving = nullptr;  ///< the start of the step in progress, while moving
    };
    std::unordered_map<const void*, CharacterRecord> _characters;
};

}  // namespace app
