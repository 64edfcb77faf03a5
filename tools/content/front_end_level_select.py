#!/usr/bin/env python3
# Adds the mandala level select to content/scenes/FrontEnd.json: a wheel of five faces with one coin per
# main level of the sample's level map (L1, L2, L3; two blank faces end the wheel), each coin showing its
# level's saved mandala and a live view of the level's diorama (a set piece far from the wheel, whose
# camera renders into a texture of its own), lines from each coin to the next, the bookmark graphs the
# level select plays (unsplit, intro, split, and per level init, unlock, prepare, completion, load and
# resume), the "LevelSelect" caption screen and the resume menu "ResumeMenu". The wheel splits after L2:
# L3 is the first face of the right branch, and its unlock is the split, which lays the wheel out past L2.
# Run it after editing the layout here rather than editing those objects by hand: it replaces every
# object numbered 145000-149999 and leaves the rest of the scene as it is (the canvas gets its two screens
# before the input blocker, which stays last), so it can be run again on a scene others have changed.
import json
import os

from scene_parts import rgba
from scene_parts import anchored as rect
from scene_parts import find

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes", "FrontEnd.json")
FIRST, LAST = 145000, 149999
R = FIRST


def ref():
    global R
    R += 1
    assert R <= LAST
    return R


def stretch():
    return rect(0, 0, 1, 1, 0, 0, 0, 0)


def box(name, size, color, p=(0, 0, 0), oref=None, active=True):
    o = {"ref": oref or ref(), "name": name, "transform": {"p": list(p)}, "components": [
        {"type": "engine.MeshFilter"}, {"type": "engine.MeshRenderer"},
        {"type": "engine.RendererMaterial", "fields": {"color": color}},
        {"type": "SampleBox", "fields": {"size": {"x": size[0], "y": size[1], "z": size[2]}}}]}
    if not active:
        o["active"] = False
    return o


def number(name, value):
    return {"typeFullname": "float", "_variableName": name, "floatValue": value}


def button_param(name, target):
    return {"typeFullname": "LevelSelectMandalaButton", "_variableName": name, "objectValue": {"ref": target}}


LEVELS = [("L1", rgba(0.85, 0.45, 0.3)), ("L2", rgba(0.3, 0.6, 0.8)), ("L3", rgba(0.45, 0.7, 0.35))]
CANVAS = 81700   # the front end's screen canvas
ASPECT_FRAME = 81710  # its full-screen backdrop, now drawn by the camera behind the wheel
SAFE_AREA = 81720     # its safe-area panel, whose tint lies over the wheel
MAIN_CAMERA = 66100
FRONT_END = 66102     # the scene's services, the profile button among them
BLOCKER = 76920  # its input blocker, kept last over every screen

# The references every part below names, fixed first so the graphs can point at objects made later.
CONTROLLER_OBJECT = ref(); CONTROLLER = ref(); SEQR = ref()
SCROLL = ref(); DRUM = ref(); GEAR = ref(); HIDDEN = ref(); REFERENCE = ref()
CAPTION = ref(); CAPTION_GROUP = ref()
RESUME = ref(); RESUME_GROUP = ref()
faces = [ref() for _ in LEVELS]
blanks = [ref(), ref()]
button_objects = [ref() for _ in LEVELS]
buttons = [ref() for _ in LEVELS]
locks = [ref() for _ in LEVELS]
dones = [ref() for _ in LEVELS]
lines = [ref() for _ in LEVELS[:-1]]
line_comps = [ref() for _ in lines]
line_renderers = [ref() for _ in lines]
face_comps = [ref() for _ in LEVELS]
blank_comps = [ref() for _ in blanks]
SCROLL_MOVER = ref(); DRUM_MOVER = ref(); REFERENCE_CAMERA = ref()

# ---- The graphs: one sequencer, each bookmark a chain of nodes -------------------------------------------
graph_objects = []
graph_nodes = []


def chain(name, key, steps):
    """A bookmark and the nodes it leads to, one after the other: steps of (type, name, fields)."""
    kinds = [("GameLogic.Bookmark", name, {})] + steps
    made = []
    for i, (kind, node_name, fields) in enumerate(kinds):
        made.append({"obj": ref(), "node": ref(), "in": ref(), "out": ref(), "noodle": ref(), "kind": kind,
                     "name": node_name, "fields": fields, "id": "node-level-select-%s-%d" % (key, i)})
    for i, m in enumerate(made):
        body = {"_id": m["id"], "name": m["name"], "sequencer": {"ref": SEQR}, **m["fields"]}
        components = [{"type": m["kind"], "ref": m["node"], "fields": body}]
        if i > 0:
            body["inputs"] = [{"ref": m["in"]}]
            components.append({"type": "GameLogic.Socket", "ref": m["in"], "fields": {
                "socketType": 0, "parent": {"ref": m["node"]}, "noodles": [{"ref": made[i - 1]["noodle"]}]}})
        if i + 1 < len(made):
            body["outputs"] = [{"ref": m["out"]}]
            components.append({"type": "GameLogic.Socket", "ref": m["out"], "fields": {
                "socketType": 1, "parent": {"ref": m["node"]}, "noodles": [{"ref": m["noodle"]}]}})
            components.append({"type": "GameLogic.Noodle", "ref": m["noodle"], "fields": {
                "outputSocket": {"ref": m["out"]}, "inputSocket": {"ref": made[i + 1]["in"]}}})
        graph_objects.append({"ref": m["obj"], "name": m["name"], "components": components})
        graph_nodes.append({"ref": m["node"]})
    return made[0]["node"]


def call(name, target_object, component, method, params=()):
    return ("GameLogic.CallMethod", name, {"targetObject": {"ref": target_object}, "methodSerializer": {
        "methodName": method, "methodParams": list(params), "component": {"ref": component}}})


def world_input(name, enable):
    return ("GameLogic.TouchInputNode", name, {"enable": enable})


def ui_input(name, enable):
    return ("GameLogic.UIInputNode", name, {"enable": enable})


def activate(name, target, on):
    return ("GameLogic.ObjectActivator", name, {"target": {"ref": target}, "action": "Activate" if on else "Deactivate"})


def alpha(name, group, value, duration):
    return ("GameLogic.CanvasGroupAlphaTween", name, {"canvasGroup": {"ref": group}, "destinationAlpha": value,
                                                     "duration": duration})


UNSPLIT = chain("Set Unsplit", "unsplit", [
    call("Lay Out The Wheel", CONTROLLER_OBJECT, CONTROLLER, "LayOutRotatorBeforeSplit")])
# The intro only fades the caption in: the menus above stay usable while it runs.
INTRO = chain("Intro", "intro", [alpha("Caption Fades In", CAPTION_GROUP, 1, 0.5)])
SHOW_RESUME = chain("Show Resume Menu", "resume-menu", [
    activate("Resume Menu Shows", RESUME, True), alpha("Resume Menu Fades In", RESUME_GROUP, 1, 0.3),
    ui_input("Resume Menu UI Input", True)])

# The split: the last level before it, the first after it (the right branch's first face).
BEFORE_SPLIT, AFTER_SPLIT = 1, 2

marks = []
for i, (level, _) in enumerate(LEVELS):
    key = level.lower()
    bo, b = button_objects[i], buttons[i]
    unlock_steps = [activate(level + " Lock Hides", locks[i], False),
                    call(level + " Unlock Shown", bo, b, "NotifyShownUnlock")]
    if i > 0:
        unlock_steps.append(call("Line %d-%d Draws" % (i, i + 1), lines[i - 1], line_comps[i - 1], "AnimateToProgress",
                                 [number("targetProgress", 1), number("duration", 0.5)]))
    # The unlock ends the completion's scroll: the input the completion locked comes back.
    unlock_steps += [world_input(level + " Unlocked World Input", True), ui_input(level + " Unlocked UI Input", True)]
    if i == AFTER_SPLIT:
        # Until its unlock is shown this level's face waits beyond the blank faces, where the completion
        # before it scrolls; the wheel takes its branches, is laid out up to this level (its face now
        # next to the one before), and scrolls back onto the face before the level unlocks.
        unlock = chain(level + " Unlock: Split", "split", [
            call("Wheel Splits", CONTROLLER_OBJECT, CONTROLLER, "LayOutRotatorAfterSplit"),
            call("Layout Past The Split", CONTROLLER_OBJECT, CONTROLLER, "LayoutAfterSplit"),
            call("Scroll Back To " + level, CONTROLLER_OBJECT, CONTROLLER, "ScrollToButton",
                 [button_param("button", b), number("scrollTime", 0.6)])] + unlock_steps)
    else:
        unlock = chain(level + " Unlock", key + "-unlock", unlock_steps)
    marks.append({
        "init": chain(level + " Init", key + "-init", [activate(level + " Lock Shows", locks[i], True)]),
        "unlock": unlock,
        "prepare": chain(level + " Prepare", key + "-prepare", [activate(level + " Done Hides", dones[i], False)]),
        # The completion locks input until the scroll to the next level and its unlock are over.
        "complete": chain(level + " Complete", key + "-complete", [
            world_input(level + " Completing World Input", False), ui_input(level + " Completing UI Input", False),
            activate(level + " Done Shows", dones[i], True),
            call(level + " Completion Sound", bo, b, "PlayCompletionAudio"),
            call(level + " Scroll On", bo, b, "ScrollToAndUnlockNextLevel", [number("scrollTime", 1)])]),
        # Input is locked before anything else: a second tap while the level loads reaches nothing.
        "load": chain(level + " Load", key + "-load", [
            world_input(level + " Loading World Input", False), ui_input(level + " Loading UI Input", False),
            call(level + " Loads", bo, b, "LoadLevel")]),
        # The caption gives way to the resume menu, whose backdrop keeps taps off the wheel behind it.
        "resume": chain(level + " Resume Menu", key + "-resume", [alpha(level + " Caption Fades Out", CAPTION_GROUP, 0, 0.3)]),
    })

logic = {"ref": ref(), "name": "Level Select Logic", "components": [
    {"type": "GameLogic.Sequencer", "ref": SEQR, "fields": {"_id": "seq-level-select", "nodes": graph_nodes}}],
    "children": graph_objects}

# ---- The wheel -----------------------------------------------------------------------------------------
# One face is 3 units high; the drum of five sides turns about the x axis with the scroll, one notch a face.
coin_objects = []
for i, (level, color) in enumerate(LEVELS):
    key = level.lower()
    mandala, parent, point, line = ref(), ref(), ref(), ref()
    follower, pen, line_renderer = ref(), ref(), ref()
    icon = ref(); icon_renderer = ref(); coin = ref()
    dim = rgba(color["r"] * 0.35, color["g"] * 0.35, color["b"] * 0.35)
    coin_objects.append({"ref": button_objects[i], "name": level + " Button", "components": [
        {"type": "LevelSelectMandalaButton", "ref": buttons[i], "fields": {
            "face": {"ref": face_comps[i]}, "level": {"asset": "Levels/" + level},
            "iconContainer": {"ref": icon}, "iconRenderer": {"ref": icon_renderer},
            "nextButton": {"ref": buttons[i + 1]} if i + 1 < len(LEVELS) else None,
            "scaleWithScroll": True, "rotateWithScroll": False, "visibleStuff": [{"ref": coin}],
            "initSequence": {"ref": marks[i]["init"]},
            # The split plays in place of the unlock of the level after it: that level has none of its own.
            "unlockSequence": None if i == AFTER_SPLIT else {"ref": marks[i]["unlock"]},
            "prepareForCompleteSequence": {"ref": marks[i]["prepare"]},
            "completeSequence": {"ref": marks[i]["complete"]}, "loadLevelSequence": {"ref": marks[i]["load"]},
            "showResumeMenuSequence": {"ref": marks[i]["resume"]}}},
        {"type": "engine.BoxCollider", "fields": {"size": {"x": 2.4, "y": 2.4, "z": 0.4}}}],
        "children": [
            {"ref": coin, "name": "Coin", "children": [
                box("Rim", (2.4, 2.4, 0.2), color),
                box("Face", (2.1, 2.1, 0.05), rgba(0.95, 0.93, 0.88), (0, 0, -0.12)),
                box("Lock", (2.1, 2.1, 0.05), dim, (0, 0, -0.2), locks[i], active=False),
                box("Done", (0.5, 0.5, 0.05), rgba(1, 0.85, 0.2), (0.85, 0.85, -0.25), dones[i], active=False)]},
            {"ref": icon, "name": "Icon", "transform": {"p": [0, -0.35, -0.15]}, "components": [
                {"type": "engine.MeshFilter"}, {"type": "engine.MeshRenderer", "ref": icon_renderer},
                {"type": "engine.RendererMaterial", "fields": {"color": rgba(1, 1, 1), "keywords": ["TEXTURE_ON"]}},
                {"type": "SampleBox", "fields": {"size": {"x": 1.2, "y": 0.9, "z": 0.02}}}]},
            # The level's mandala as the player left it; a level never drawn shows an empty coin.
            {"ref": mandala, "name": "Mandala", "transform": {"p": [0, 0.45, -0.3], "s": [0.12, 0.12, 0.12]},
             "components": [{"type": "MandalaController", "fields": {
                 "mandalaName": level, "usage": "Display", "mandalaParent": {"ref": parent},
                 "maxFollowDistance": 6, "minFollowDistance": 1, "completionLength": 80}}],
             "children": [{"ref": parent, "name": "Mandala Parent", "children": [
                 {"ref": point, "name": "Point", "components": [
                     # The same figure as the level's own: six turns of the line, each with its mirror.
                     {"type": "MandalaFollower", "ref": follower,
                      "fields": {"layout": {"degreeOfSymmetry": 6, "createMirror": True}}},
                     {"type": "MandalaPen", "ref": pen, "fields": {"mandalaFollower": {"ref": follower},
                                                                   "lineRenderer": {"ref": line_renderer}}}],
                  "children": [{"ref": line, "name": "Line", "components": [
                      # The pen's points are local to the coin's small figure; the width is in world units.
                      {"type": "engine.LineRenderer", "ref": line_renderer,
                       "fields": {"useWorldSpace": False, "widthMultiplier": 0.04}},
                      {"type": "engine.RendererMaterial", "fields": {"color": color}}]}]}]}]}]})
    fields = coin_objects[-1]["components"][0]["fields"]
    for k in ("nextButton", "unlockSequence"):
        if fields[k] is None:
            del fields[k]

face_objects = []
for i, (level, _) in enumerate(LEVELS):
    face_objects.append({"ref": faces[i], "name": "Face " + level, "components": [
        {"type": "LevelSelectWheelFace", "ref": face_comps[i], "fields": {"wheelMover": {"ref": DRUM_MOVER}}}],
        "children": [coin_objects[i]]})
for k, b in enumerate(blanks):
    face_objects.append({"ref": b, "name": "Blank Face %d" % (k + 1), "components": [
        {"type": "LevelSelectWheelFace", "ref": blank_comps[k], "fields": {"wheelMover": {"ref": DRUM_MOVER}}}],
        "children": [box("Panel", (2.4, 2.4, 0.1), rgba(0.3, 0.32, 0.36))]})

# Lines from each coin to the next, drawn as far as the next level is unlocked.
line_objects = []
for i in range(len(LEVELS) - 1):
    line_objects.append({"ref": lines[i], "name": "Line %d-%d" % (i + 1, i + 2), "components": [
        {"type": "LevelSelectLine", "ref": line_comps[i], "fields": {
            "points": [{"ref": button_objects[i]}, {"ref": button_objects[i + 1]}],
            "lineRenderer": {"ref": line_renderers[i]}, "progress": 0}},
        {"type": "engine.LineRenderer", "ref": line_renderers[i], "fields": {"widthMultiplier": 0.12}},
        {"type": "engine.RendererMaterial", "fields": {"color": rgba(0.95, 0.9, 0.7)}}]})

level_select = {"ref": CONTROLLER_OBJECT, "name": "LevelSelect", "transform": {"p": [0, -0.3, 0]}, "components": [
    {"type": "LevelSelectMandalaController", "ref": CONTROLLER, "fields": {
        "wheelController": {
            "scrollMover": {"ref": SCROLL_MOVER}, "rotatorGearDriver": {"ref": GEAR},
            "hiddenFacesContainer": {"ref": HIDDEN}, "actualSceneCamera": {"ref": REFERENCE_CAMERA},
            "beforeSplitFaces": [{"ref": f} for f in face_comps[:AFTER_SPLIT]],
            "rightSplitFaces": [{"ref": f} for f in face_comps[AFTER_SPLIT:]],
            "endBlankFaces": [{"ref": b} for b in blank_comps],
            "numFacesOnWheel": 5, "faceHeight": 3},
        "introSequence": {"ref": INTRO}, "setUnsplitSequence": {"ref": UNSPLIT},
        "splitSequence": {"ref": marks[AFTER_SPLIT]["unlock"]},
        "beforeSplitButton": {"ref": buttons[BEFORE_SPLIT]}, "afterSplitButton": {"ref": buttons[AFTER_SPLIT]},
        "showResumeMenu": {"ref": SHOW_RESUME}, "shouldResumeLevels": "Default"}}],
    "children": [
        {"ref": SCROLL, "name": "Scroll", "components": [
            {"type": "Mover", "ref": SCROLL_MOVER, "fields": {"limits": {
                "translateAxis": {"x": 0, "y": 1, "z": 0}, "minDisplacement": -1000, "maxDisplacement": 1000}}},
            {"type": "EaseDriver", "fields": {"mover": {"ref": SCROLL_MOVER}}}]},
        {"ref": DRUM, "name": "Drum", "components": [
            {"type": "Mover", "ref": DRUM_MOVER, "fields": {"limits": {"motionType": "Rotate"}}},
            {"type": "GearDriver", "ref": GEAR, "fields": {
                "moverInput": {"ref": SCROLL_MOVER}, "moverOutput": {"ref": DRUM_MOVER},
                "gearType": "TranslateToRotate"}}],
         "children": face_objects},
        {"ref": HIDDEN, "name": "Hidden Faces"},
        # The size the wheel was laid out for: the notch follows the current camera's size over this one.
        {"ref": REFERENCE, "name": "Reference Camera", "transform": {"p": [0, 0, -10]}, "components": [
            {"type": "engine.Camera", "ref": REFERENCE_CAMERA, "fields": {
                "enabled": False, "orthographic": True, "orthographicSize": 5}}]},
        *line_objects]}

# ---- The dioramas: each level's set piece far from the wheel, seen by a camera into its own texture ------
dioramas = []
for i, (level, color) in enumerate(LEVELS):
    d, cam_object, cam = ref(), ref(), ref()
    pieces = [box("Base", (2.6, 0.4, 2.6), rgba(0.42, 0.4, 0.36), (0, -0.6, 0))]
    for k in range(i + 1):  # one tower more per level
        pieces.append(box("Tower %d" % (k + 1), (0.6, 0.8 + 0.5 * k, 0.6), color, (-0.8 + 0.8 * k, -0.4 + 0.25 * k, 0.3 * k)))
    dioramas.append({"ref": d, "name": level + " Diorama", "transform": {"p": [1000 * (i + 1), 500, 0]},
                     "components": [{"type": "LevelSelectDiaroma", "fields": {
                         "level": {"asset": "Levels/" + level}, "diaromaCamera": {"ref": cam}}}],
                     "children": pieces + [
                         {"ref": cam_object, "name": level + " Diorama Camera",
                          "transform": {"p": [-6, 5, -6], "r": [35.26439, 45, 0]}, "components": [
                              {"type": "engine.Camera", "ref": cam, "fields": {
                                  "orthographic": True, "orthographicSize": 2, "nearClipPlane": 0.1,
                                  "farClipPlane": 50, "backgroundColor": rgba(0.9, 0.88, 0.8), "depth": -1}},
                              {"type": "SampleIconTarget", "fields": {"width": 128, "height": 128}}]}]})

# The services the wheel needs: the current camera (taps are cast from it) and the touch drivers' list.
services = {"ref": ref(), "name": "Level Select Services", "components": [
    {"type": "CameraService", "fields": {"usingCustomCameraSize": True, "_currentCamera": {"ref": MAIN_CAMERA + 1}}}, {"type": "InterfaceCollectorService"},
    {"type": "FinalUpdateService"}]}


# ---- The screens ---------------------------------------------------------------------------------------
def label(text, size, transform, text_id):
    # The English text until the game text writes the current language's (at its start and on every
    # language change).
    return {"ref": ref(), "name": "Label", "components": [transform, {"type": "engine.Text", "fields": {
        "font": {"asset": "Fonts/Sample"}, "text": text, "fontSize": size, "alignment": "MiddleCenter",
        "color": rgba(1, 1, 1), "raycastTarget": False}}, {"type": "GameText", "fields": {"textId": text_id}}]}


def button(name, y, color, method, text_id):
    return {"ref": ref(), "name": name, "components": [
        rect(0.5, 0.5, 0.5, 0.5, 0, y, 560, 150), {"type": "engine.Image", "fields": {"color": color}},
        {"type": "engine.Button", "fields": {"onClick": {"persistentCalls": [
            {"target": {"ref": CONTROLLER}, "methodName": method, "mode": "Void"}]}}}],
        "children": [label(name, 56, stretch(), text_id)]}


caption = {"ref": CAPTION, "name": "LevelSelect", "components": [
    stretch(), {"type": "engine.CanvasGroup", "ref": CAPTION_GROUP, "fields": {
        "alpha": 0, "interactable": False, "blocksRaycasts": False}}],
    "children": [label("Choose a level", 52, rect(0.5, 1, 0.5, 1, 0, -420, 800, 80), "levelselect_caption")]}
resume_menu = {"ref": RESUME, "name": "ResumeMenu", "active": False, "components": [
    stretch(), {"type": "engine.CanvasGroup", "ref": RESUME_GROUP, "fields": {"alpha": 0}},
    {"type": "engine.Image", "fields": {"color": rgba(0.02, 0.03, 0.06, 0.6)}}],
    "children": [{"ref": ref(), "name": "Panel", "components": [
        rect(0.5, 0.5, 0.5, 0.5, 0, -200, 800, 520), {"type": "engine.Image", "fields": {"color": rgba(0.95, 0.92, 0.85)}}],
        "children": [button("Resume", 100, rgba(0.85, 0.45, 0.3), "ResumeSelectedLevel", "levelselect_resume_button"),
                     button("Start Over", -100, rgba(0.33, 0.25, 0.2), "RestartSelectedLevel",
                            "levelselect_startover_button")]}]}


def mine(o):
    return FIRST <= o.get("ref", 0) <= LAST


def lift_camera(objs):
    # A run before this one put the camera under its rig: it comes out first.
    for o in objs:
        if mine(o) and find(o.get("children", []), MAIN_CAMERA):
            return [x for x in objs if x is not o][:0] + [find(o["children"], MAIN_CAMERA) if x is o else x for x in objs]
    return objs


scene = json.load(open(SCENE))
objs = [o for o in lift_camera(scene["objects"]) if not mine(o)]
canvas = find(objs, CANVAS)
kids = [o for o in canvas["children"] if not mine(o)]
at = next(i for i, o in enumerate(kids) if o.get("ref") == BLOCKER)
canvas["children"] = kids[:at] + [caption, resume_menu] + kids[at:]
# The wheel is in the world, behind the canvas: the backdrop colour moves from the canvas to the camera,
# and the two full-screen panels let taps through to the coins.
BACKDROP = rgba(0.45, 0.55, 0.66)
for r in (ASPECT_FRAME, SAFE_AREA):
    for c in find(objs, r)["components"]:
        if c["type"] == "engine.Image":
            c["fields"]["raycastTarget"] = False
            if r == ASPECT_FRAME:
                c["fields"]["color"] = rgba(BACKDROP["r"], BACKDROP["g"], BACKDROP["b"], 0)
for c in find(objs, MAIN_CAMERA)["components"]:
    if c["type"] == "engine.Camera":
        c["fields"]["backgroundColor"] = BACKDROP
# The level select shows the profile button at the end of its start step: the button does not show
# itself as well.
for c in find(objs, FRONT_END)["components"]:
    if c["type"] == "QNCommon.GamerProfileButton":
        c.setdefault("fields", {})["ShowProfileButtonOnStart"] = False

# The camera stands under a rig, as the game's camera code expects of the scene's current camera.
RIG, TARGET = ref(), ref()
camera_object = next(o for o in objs if o.get("ref") == MAIN_CAMERA)
at = objs.index(camera_object)
rig = {"ref": RIG, "name": "Camera Rig", "components": [
    {"type": "CameraController", "fields": {"cameraMovementTarget": {"ref": TARGET}}}],
    "children": [{"ref": TARGET, "name": "Movement Target", "children": [camera_object]}]}
objs[at:at + 1] = [rig]
scene["objects"] = objs + [services, level_select] + dioramas + [logic]
with open(SCENE + ".tmp", "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")
os.replace(SCENE + ".tmp", SCENE)
