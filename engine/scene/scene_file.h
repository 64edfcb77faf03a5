#pragma once
// Scene files: one JSON document per scene under the content folder.
//
//   {"objects": [ {"ref": 1, "name": "Door", "active": true, "layer": 0, "tag": "Untagged",
//                  "transform": {"p": [x, y, z], "r": [x, y, z] (Euler degrees) or [x, y, z, w], "s": [x, y,
//                  z]}, "components": [ {"type": "GameLogic.Trigger", "ref": 2, "enabled": true, "fields":
//                  {...}} ], "children": [ ...objects... ] } ] }
//
// "ref" numbers are file-local ids; a field names an object of the same file as {"ref": id} (a
// component field given an object's id takes that object's first component of the field's type) and a
// data asset as {"asset": "name"}. Absent members keep the constructor's defaults.
// Loading: every object and component is made first, then fields are read and references bound, then
// the after-load notices run, then (when the caller's activation batch closes) set-up and enable.
// An unknown type, a member or field of the wrong kind or a dangling reference is an error line naming
// the scene and the object; the rest of the scene loads. "layer" is a whole number from 0 to 31 and
// transform numbers must be finite. Objects nested deeper than 128 levels are left out, with an error line.
//
// The build list is content/build.json: {"scenes": ["scenes/Boot.json", ...]}; a scene's path is as
// listed there, relative to the content folder.

#include <string>
#include <string_view>

namespace engine {

class Scene;

class SceneFiles {
  public:
    static constexpr std::string_view kBuildListFile = "build.json";

    /// Makes SceneManager load scenes from this content folder and reads its build list.
    static bool Install(const std::string& contentRoot);
    /// Builds the objects the JSON text describes into the scene. False when the text is not a scene
    /// at all; problems inside it are error lines and the rest still loads.
    static bool BuildFromText(Scene& scene, std::string_view text, std::string_view sceneName);
};

}  // namespace engine
