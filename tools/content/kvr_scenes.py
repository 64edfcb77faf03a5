#!/usr/bin/env python3
"""Writes the sample game's special chapter: the chapter scene KVR (a story page with its continue
button and background, a diorama button in the world, the launcher of the chapter's one-scene level with
its progress badge, and the two analytics buttons) and the chapter level's one scene, KVRChapter. Edit
here and run from the repository root; the scenes are written to content/scenes."""

from scene_parts import MAP, canvas, full, rect, write_scenes

FONT = {"asset": "Fonts/Sample"}
WHITE = {"r": 0.95, "g": 0.95, "b": 0.95, "a": 1}


def caption(ref, text, size=40):
    return {"ref": ref, "name": "Label", "components": [
        full(), {"type": "engine.Text",
                 "fields": {"text": text, "font": FONT, "fontSize": size, "alignment": "MiddleCenter",
                            "color": WHITE, "raycastTarget": False}}]}


def button(ref, name, x, y, target, method, text, mode="Void", extra=()):
    """A 600 x 120 button at (x, y) whose click calls target's method; its parts take ref to ref + 2."""
    call = {"target": {"ref": target}, "methodName": method, "mode": mode}
    if mode == "String":
        call["stringArgument"] = ""
    return {"ref": ref, "name": name, "components": [
        rect(x, y, 600, 120),
        {"type": "engine.Image", "fields": {"color": {"r": 0.3, "g": 0.42, "b": 0.36, "a": 1}}},
        {"type": "engine.Button", "ref": ref + 1, "fields": {"onClick": {"persistentCalls": [call]}}},
        *extra],
        "children": [caption(ref + 2, text)]}


def camera(ref):
    return {"ref": ref, "name": "Main Camera", "tag": "MainCamera", "transform": {"p": [0, 0, -10]},
            "components": [{"type": "engine.Camera", "ref": ref + 1,
                            "fields": {"orthographic": True, "orthographicSize": 5,
                                       "backgroundColor": {"r": 0.08, "g": 0.12, "b": 0.1, "a": 1}}}]}


class Graph:
    """One logic graph: its nodes, each on its own object with its sockets and outgoing noodles."""

    def __init__(self, sequencer_ref, key):
        self.sequencer = sequencer_ref
        self.key = key
        self.objects = []
        self.nodes = []

    def node(self, ref, kind, name, fields, has_input, next_ref=None):
        """A node at ref, its input socket at ref + 1, its output at ref + 2 and that output's noodle to
        the node at next_ref at ref + 3."""
        body = {"_id": f"node-{self.key}-{ref}", "name": name, "sequencer": {"ref": self.sequencer}, **fields}
        components = [{"type": kind, "ref": ref, "fields": body}]
        if has_input:
            body["inputs"] = [{"ref": ref + 1}]
            components.append({"type": "GameLogic.Socket", "ref": ref + 1,
                               "fields": {"socketType": 0, "parent": {"ref": ref},
                                          "noodles": [] if self.incoming.get(ref) is None
                                          else [{"ref": self.incoming[ref]}]}})
        if next_ref is not None:
            body["outputs"] = [{"ref": ref + 2}]
            components.append({"type": "GameLogic.Socket", "ref": ref + 2,
                               "fields": {"socketType": 1, "parent": {"ref": ref},
                                          "noodles": [{"ref": ref + 3}]}})
            components.append({"type": "GameLogic.Noodle", "ref": ref + 3,
                               "fields": {"outputSocket": {"ref": ref + 2},
                                          "inputSocket": {"ref": next_ref + 1}}})
        self.objects.append({"ref": ref - 1, "name": name, "components": components})
        self.nodes.append({"ref": ref})

    incoming = {}

    def chain(self, steps):
        """Nodes joined in order: steps of (ref, kind, name, fields)."""
        for i in range(1, len(steps)):
            self.incoming[steps[i][0]] = steps[i - 1][0] + 3
        for i, (ref, kind, name, fields) in enumerate(steps):
            following = steps[i + 1][0] if i + 1 < len(steps) else None
            self.node(ref, kind, name, fields, i > 0, following)


def call(target_object, component, method, params):
    return {"targetObject": {"ref": target_object},
            "methodSerializer": {"methodName": method, "methodParams": params,
                                 "component": {"ref": component}}}


def number(name, value):
    return {"typeFullname": "float", "_variableName": name, "floatValue": value}


def kvr():
    # ids 120000-120499. Services first, then the logic, the world's diorama and the UI.
    services, story, loader, analytics, launcher = 120010, 120011, 120012, 120013, 120014
    level_select, page_text = 120020, 120201
    sequencer = 120101
    button_group, background_group = 120221, 120211
    graph = Graph(sequencer, "kvr")
    # The page: background and continue button in, the page shown until the continue press, then both
    # out again.
    graph.chain([
        (120111, "GameLogic.GameStartNode", "Game Start", {}),
        (120121, "GameLogic.CallMethod", "Show Background",
         call(services, story, "ShowStoryBackground", [number("fadeInDuration", 0.5)])),
        (120131, "GameLogic.CallMethod", "Show Continue Button",
         call(services, story, "ShowStoryContinueButton", [number("fadeInDuration", 0.5)])),
        (120141, "GameLogic.CallMethod", "Show Page",
         call(services, story, "ShowStoryText",
              [{"typeFullname": "GameText", "_variableName": "storyText", "objectValue": {"ref": page_text}},
               number("fadeInDuration", 1.0), number("fadeOutDuration", 1.0),
               {"typeFullname": "string", "_variableName": "textId", "stringValue": "KVR_Page1"}])),
        (120151, "GameLogic.CallMethod", "Hide Continue Button",
         call(services, story, "HideStoryContinueButton", [number("fadeOutDuration", 0.5)])),
        (120161, "GameLogic.CallMethod", "Hide Background",
         call(services, story, "HideStoryBackground", [number("fadeOutDuration", 0.5)])),
    ])
    # The continue button's own bookmark, and the launcher's two: a fresh start, or straight back into
    # the saved chapter where the front end would offer its resume menu.
    graph.chain([(120171, "GameLogic.Bookmark", "Page Turned", {})])
    graph.chain([
        (120181, "GameLogic.Bookmark", "Load KVR", {}),
        (120187, "GameLogic.CallMethod", "Start Chapter", call(services, loader, "LoadSceneList", [])),
    ])
    graph.chain([
        (120191, "GameLogic.Bookmark", "Resume KVR", {}),
        (120197, "GameLogic.CallMethod", "Resume Chapter", call(services, loader, "ResumeSceneList", [])),
    ])
    for obj in graph.objects:
        for component in obj["components"]:
            if component["type"] == "GameLogic.Bookmark":
                component["fields"]["name"] = obj["name"]

    # The game camera stands under a still rig, as the camera service expects of a game camera.
    rig = {"ref": 120003, "name": "Camera Rig",
           "components": [{"type": "CameraController", "fields": {"cameraMovementTarget": {"ref": 120004}}}],
           "children": [{"ref": 120004, "name": "Movement Target", "children": [camera(120000)]}]}
    return {"objects": [
        rig,
        {"ref": 120002, "name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
        {"ref": services, "name": "Services", "components": [
            MAP, {"type": "GameLogic.SaveService"}, {"type": "SceneAudio"}, {"type": "GameTextService"},
            {"type": "CameraService", "fields": {"usingCustomCameraSize": True,
                                                 "_currentCamera": {"ref": 120001}}},
            {"type": "InterfaceCollectorService"}, {"type": "InputService"},
            {"type": "GameLogic.SequencerService"},
            {"type": "KVRStoryService", "ref": story,
             "fields": {"_buttonGroup": {"ref": button_group}, "_backgroundGroup": {"ref": background_group}}},
            {"type": "KVRSceneLoaderController", "ref": loader, "fields": {"sceneList": {"asset": "Levels/KVR"}}},
            {"type": "KVRButtonAnalytics", "ref": analytics},
            {"type": "LaunchLevelKVRButton", "ref": launcher,
             "fields": {"_loadLevelSequence": {"ref": 120181}, "_showResumeMenuSequence": {"ref": 120191},
                        "_levelController": {"ref": level_select}, "_controller": {"ref": loader}}}]},
        # Only the resume switch of the level select is read here; the select itself lives in the front
        # end, so this one never starts.
        {"ref": 120019, "name": "Level Select Switch", "active": False, "components": [
            {"type": "LevelSelectMandalaController", "ref": level_select,
             "fields": {"shouldResumeLevels": "Default"}}]},
        {"ref": 120100, "name": "KVR Logic", "components": [
            {"type": "GameLogic.Sequencer", "ref": sequencer, "fields": {"_id": "seq-kvr", "nodes": graph.nodes}}],
         "children": graph.objects},
        # The diorama stands 10 units in front of the camera; its button goes to the screen's bottom-left
        # corner in its first frame, a little inside it, and launches the chapter as the button does.
        {"ref": 120300, "name": "Diorama", "transform": {"p": [0, 0, 0]}, "children": [
            {"ref": 120301, "name": "Diorama Button", "components": [
                {"type": "engine.BoxCollider"},
                {"type": "KVRDioramaButton",
                 "fields": {"_buttonParent": {"ref": 120300}, "_localOffset": {"x": 1, "y": 1, "z": 0},
                            "_onClick": {"persistentCalls": [
                                {"target": {"ref": launcher}, "methodName": "OnTap", "mode": "Void"}]}}}]}]},
        canvas(120200, "KVR UI", [
            {"ref": 120210, "name": "Page Background", "active": False, "components": [
                full(), {"type": "engine.CanvasGroup", "ref": background_group, "fields": {"alpha": 0}},
                {"type": "engine.Image", "fields": {"color": {"r": 0.12, "g": 0.2, "b": 0.16, "a": 0.9},
                                                    "raycastTarget": False}}]},
            {"ref": 120205, "name": "Story Page", "components": [
                rect(0, 300, 900, 600),
                {"type": "engine.Text", "fields": {"text": "", "font": FONT, "fontSize": 48,
                                                   "alignment": "MiddleCenter", "color": WHITE,
                                                   "raycastTarget": False}},
                {"type": "GameText", "ref": page_text}]},
            {"ref": 120220, "name": "Continue Group", "active": False, "components": [
                full(), {"type": "engine.CanvasGroup", "ref": button_group, "fields": {"alpha": 0}}],
             "children": [button(120230, "Continue Button", 0, -200, 120233, "OnContinueButton", "Continue",
                                 mode="String",
                                 extra=[{"type": "KVRStoryContinueButtonController", "ref": 120233,
                                         "fields": {"onContinueButtonBookmark": [{"ref": 120171}]}}])]},
            button(120240, "Launch KVR", 0, -450, launcher, "OnTap", "Play the chapter"),
            {"ref": 120250, "name": "New Chapter Badge", "components": [
                rect(250, -390, 160, 60),
                {"type": "engine.Image", "fields": {"color": {"r": 0.8, "g": 0.55, "b": 0.2, "a": 1},
                                                    "raycastTarget": False}},
                {"type": "KVRHasProgressDisabler",
                 "fields": {"_levelController": {"ref": level_select}, "_controller": {"ref": loader}}}],
             "children": [caption(120251, "New", 32)]},
            button(120260, "Open Content", 0, -650, analytics, "SendOpenContentEvent", "About the chapter"),
            button(120270, "Petition Link", 0, -800, analytics, "SendClickOnPetitionLink", "Sign the petition"),
        ]),
    ]}


def kvr_chapter():
    # ids 120500-120599. The chapter's one scene: a page of text that says where the player is.
    return {"objects": [
        camera(120500),
        {"ref": 120510, "name": "Services", "components": [
            MAP, {"type": "GameLogic.SaveService"}, {"type": "SceneAudio"}, {"type": "GameTextService"}]},
        canvas(120520, "Chapter UI", [
            {"ref": 120521, "name": "Chapter Title", "components": [
                rect(0, 0, 900, 300),
                {"type": "engine.Text", "fields": {"text": "", "font": FONT, "fontSize": 56,
                                                   "alignment": "MiddleCenter", "color": WHITE}},
                {"type": "GameText", "fields": {"textId": "KVR_ChapterTitle"}}]}]),
    ]}


write_scenes((("KVR", kvr()), ("KVRChapter", kvr_chapter())))
