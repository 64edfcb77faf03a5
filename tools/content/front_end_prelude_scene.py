#!/usr/bin/env python3
# Writes content/scenes/FrontEndPrelude.json, the sample's prelude front end (a column of iris buttons): run it after editing the
# layout here rather than editing the scene file by hand. Object references are numbered from 80000.
import os
import json
from scene_parts import RefCounter, rgba
from scene_parts import anchored as rect
ref = RefCounter(80000)
def box(name, p, size, color, extra=None, oref=None, active=True, children=None):
    o = {"name":name,"transform":{"p":p},"components":[{"type":"engine.MeshFilter"},{"type":"engine.MeshRenderer","ref":(extra or {}).get("mr")},
         {"type":"engine.RendererMaterial","fields":{"color":color}},{"type":"SampleBox","fields":{"size":{"x":size[0],"y":size[1],"z":size[2]}}}]}
    if o["components"][1]["ref"] is None: del o["components"][1]["ref"]
    if oref: o["ref"]=oref
    if not active: o["active"]=False
    if children: o["children"]=children
    return o

objs = []
BLOCKER = 79999  # the UI input blocker canvas
CAMT = ref(); CAMO = ref()
objs.append({"name":"Camera Rig","components":[{"type":"CameraController","fields":{"cameraMovementTarget":{"ref":CAMT},"cameraOrientationSpace":{"ref":CAMO}}}],
  "children":[{"ref":CAMO,"name":"Orientation Space","children":[{"ref":CAMT,"name":"Movement Target","children":[
    {"ref":ref(),"name":"Main Camera","tag":"MainCamera","transform":{"p":[0,0,-10]},"components":[
      {"type":"engine.Camera","fields":{"orthographic":True,"orthographicSize":5,"nearClipPlane":0.1,"farClipPlane":100,
       "backgroundColor":rgba(0.05,0.05,0.08)}}]}]}]}]})
SEQ = ref(); SAVE = ref()
objs.append({"name":"Services","components":[{"type":"CameraService","fields":{"supportedAspectRatios":[{"name":"Tall phone","aspectRatio":0.5625,"numHorizontalBlocks":3.9775}]}},{"type":"InterfaceCollectorService"},{"type":"FinalUpdateService"},{"type":"InputService"},
    {"type":"GameLogic.SequencerService"},{"type":"GameLogic.SaveService"}]})
objs.append({"name":"Logic Services","components":[{"type":"SceneAudio"},{"type":"GameFlowService","fields":{
    "levelMap":{"asset":"Levels/SampleLevelMap"},"enableStartSequence":False,"enableEndSequence":False}},{"type":"SceneStart"}]})

# The background: two panels behind the column whose colour follows the chosen button.
BG = [ref(), ref()]
objs.append({"name":"Background","children":[
    box("Background Top",[0,2.6,2],[6,5.2,0.1],rgba(0.1,0.1,0.1),{"mr":BG[0]}),
    box("Background Bottom",[0,-2.6,2],[6,5.2,0.1],rgba(0.1,0.1,0.1),{"mr":BG[1]})]})

# The column: an eased mover along y carrying one iris button per level, 2.5 units apart. The column
# stops at a button's |local y|: a button below its origin comes to the middle of the screen, the prelude
# level's above it sits 2.5 units over the middle, so the level after the prelude is in the middle too.
levels = [("L1",rgba(0.85,0.45,0.3)),("L2",rgba(0.3,0.6,0.8)),("L3",rgba(0.45,0.7,0.35)),(None,rgba(0.5,0.5,0.5))]
MOVER = ref(); EASE = ref(); CTRL = ref(); MENU = ref(); COLUMN = ref()
buttons = []
for i,(lvl,col) in enumerate(levels):
    mr = ref(); sph = ref(); lock = ref(); done = ref(); new = ref(); num = ref()
    name = (lvl or "Locked") + " Button"
    dim = rgba(col["r"]*0.35,col["g"]*0.35,col["b"]*0.35)
    fields = {"maskMeshRenderer":{"ref":mr},"startBehavior":"Closed","backgroundColor":dim,
              "lockedSprite":{"ref":lock},"completedSprite":{"ref":done},"newSprite":{"ref":new},
              "levelNameText":{"ref":num},"touchCollider":{"ref":sph}}
    if lvl: fields["sceneList"] = {"asset":"Levels/"+lvl}
    o = {"name":name,"transform":{"p":[0,1.25-2.5*i,0]},"components":[
        {"type":"engine.MeshFilter"},{"type":"engine.MeshRenderer","ref":mr},
        {"type":"engine.RendererMaterial","fields":{"color":rgba(0.15,0.15,0.18)}},
        {"type":"SampleBox","fields":{"size":{"x":1.8,"y":1.8,"z":0.1}}},
        {"type":"engine.SphereCollider","ref":sph,"fields":{"radius":0.9}},
        {"type":"MenuButton","fields":fields}],
        "children":[
          {"name":"Iris","transform":{"p":[0,0,-0.1]},"components":[{"type":"engine.MeshFilter"},{"type":"engine.MeshRenderer"},
            {"type":"engine.RendererMaterial","fields":{"color":col}},{"type":"SampleBox","fields":{"size":{"x":1.6,"y":1.6,"z":0.05}}},
            {"type":"SampleIris","fields":{"maskMeshRenderer":{"ref":mr}}}]},
          box("Rim",[0,0,0.1],[2.1,2.1,0.05],rgba(0.6,0.6,0.6)),
          box("Lock",[0.7,0.7,-0.2],[0.3,0.4,0.1],rgba(0.2,0.2,0.2),None,lock),
          box("Completed",[-0.7,0.7,-0.2],[0.3,0.3,0.1],rgba(1,0.85,0.2),None,done),
          box("New",[0.7,-0.7,-0.2],[0.3,0.3,0.1],rgba(1,1,1),None,new),
          {"ref":num,"name":"Number","transform":{"p":[0,-1.2,-0.2]},"components":[{"type":"engine.TextMesh","fields":{
              "font":{"asset":"Fonts/Sample"},"fontSize":40,"characterSize":0.1,"anchor":"MiddleCenter","alignment":"Center","color":rgba(1,1,1)}}]}]}
    buttons.append(o)
objs.append({"ref":COLUMN,"name":"Column","components":[
    {"type":"Mover","ref":MOVER,"fields":{"limits":{"translateAxis":{"x":0,"y":1,"z":0},"minDisplacement":0,"maxDisplacement":10,"notchSeparation":0.5}}},
    {"type":"EaseDriver","ref":EASE,"fields":{"mover":{"ref":MOVER}}},
    {"type":"MenuButtonController","ref":CTRL,"fields":{"backgroundRenderers":[{"ref":BG[0]},{"ref":BG[1]}],"preludeMenuController":{"ref":MENU}}}],
    "children":buttons})

# The UI: the fade overlay and the resume panel. The panel sits in a safe-area panel, off the device's
# cut-outs; the fade and the blocker stay on the canvas to cover the whole screen. The safe-area panel's
# references are fixed, not counted, so that every other object keeps its reference.
FADE = ref(); PANEL = ref(); PANELT = ref()
def safe_area(oref, name, children):
    return {"ref":oref,"name":name,"components":[rect(0,0,1,1,0,0,0,0),{"type":"TavikCommon.DeviceSafeAreaUI","ref":oref+1}],
            "children":children}
def ui_button(name, y, color, method):
    return {"name":name,"components":[rect(0.5,0.5,0.5,0.5,0,y,560,150),{"type":"engine.Image","fields":{"color":color}},
        {"type":"engine.Button","fields":{"onClick":{"persistentCalls":[{"target":{"ref":MENU},"methodName":method,"mode":"Void"}]}}}],
        "children":[{"name":"Label","components":[rect(0,0,1,1,0,0,0,0),{"type":"engine.Text","fields":{"font":{"asset":"Fonts/Sample"},
        "text":name,"fontSize":56,"alignment":"MiddleCenter","color":rgba(1,1,1),"raycastTarget":False}}]}]}
objs.append({"name":"UI","components":[{"type":"engine.Canvas","fields":{"sortingOrder":5}},
    {"type":"engine.CanvasScaler","fields":{"uiScaleMode":"ScaleWithScreenSize","referenceResolution":{"x":1080,"y":1920},"matchWidthOrHeight":0.5}},
    {"type":"UIService","fields":{"fadeImage":{"ref":FADE},"inputBlockerCanvas":{"ref":BLOCKER}}}],
    "children":[
      safe_area(130000,"Safe Area",[
      {"ref":PANELT,"name":"ResumePanel","active":False,"components":[rect(0.5,0.5,0.5,0.5,0,-300,800,700),
        {"type":"engine.CanvasGroup","ref":PANEL,"fields":{"alpha":0}},
        {"type":"engine.Image","fields":{"color":rgba(0.95,0.92,0.85)}}],
       "children":[ui_button("Resume",200,rgba(0.85,0.45,0.3),"ResumeLevel"),
                   ui_button("Start Over",0,rgba(0.33,0.25,0.2),"StartOverLevel"),
                   ui_button("Cancel",-200,rgba(0.5,0.5,0.5),"CancelResume")]}]),
      {"name":"Fade","components":[rect(0,0,1,1,0,0,0,0),{"type":"engine.Image","ref":FADE,"fields":{"color":rgba(0,0,0,1),"raycastTarget":False}}]},
      {"name":"Blocker","active":False,"components":[rect(0,0,1,1,0,0,0,0),{"type":"engine.Canvas","ref":BLOCKER,"fields":{"overrideSorting":True,"sortingOrder":100}},
        {"type":"engine.Image","fields":{"color":rgba(0,0,0,0)}}]}]})
objs.append({"name":"EventSystem","components":[{"type":"engine.EventSystem"}]})

# The logic graph: the intro fades in from black; the pan-up (replayed on a return) waits a moment.
SEQR = ref()
def bookmark(name, nid, target_socket):
    o = ref(); b = ref(); s = ref(); n = ref()
    return o, {"ref":o,"name":name,"components":[
        {"type":"GameLogic.Bookmark","ref":b,"fields":{"_id":nid,"name":name,"sequencer":{"ref":SEQR},"outputs":[{"ref":s}]}},
        {"type":"GameLogic.Socket","ref":s,"fields":{"socketType":1,"parent":{"ref":b},"noodles":[{"ref":n}]}},
        {"type":"GameLogic.Noodle","ref":n,"fields":{"outputSocket":{"ref":s},"inputSocket":{"ref":target_socket}}}]}, b, n
INS = ref(); PIN = ref()
_, intro, INTRO, INTRON = bookmark("Intro","node-prelude-intro",INS)
_, pan, PANUP, PANN = bookmark("PanUp","node-prelude-pan-up",PIN)
fade_node = ref(); delay_node = ref()
intro_fade = {"name":"Intro Fade In","components":[
    {"type":"GameLogic.ScreenFade","ref":fade_node,"fields":{"_id":"node-prelude-intro-fade","name":"Intro Fade In","sequencer":{"ref":SEQR},
     "inputs":[{"ref":INS}],"startColor":rgba(0,0,0,1),"targetColor":rgba(0,0,0,0),"duration":1.0}},
    {"type":"GameLogic.Socket","ref":INS,"fields":{"socketType":0,"parent":{"ref":fade_node},"noodles":[{"ref":INTRON}]}}]}
pan_wait = {"name":"Pan Up Wait","components":[
    {"type":"GameLogic.Delay","ref":delay_node,"fields":{"_id":"node-prelude-pan-up-wait","name":"Pan Up Wait","sequencer":{"ref":SEQR},
     "inputs":[{"ref":PIN}],"time":1.0}},
    {"type":"GameLogic.Socket","ref":PIN,"fields":{"socketType":0,"parent":{"ref":delay_node},"noodles":[{"ref":PANN}]}}]}
objs.append({"name":"Logic","components":[{"type":"GameLogic.Sequencer","ref":SEQR,"fields":{"_id":"seq-prelude",
    "nodes":[{"ref":INTRO},{"ref":fade_node},{"ref":PANUP},{"ref":delay_node}]}}],"children":[intro,intro_fade,pan,pan_wait]})

objs.append({"name":"Prelude","components":[
    {"type":"PreludeMenuController","ref":MENU,"fields":{"resumeLevelPanel":{"ref":PANELT},"fadeTime":0.6}},
    {"type":"PreludeLogic","fields":{"startupBookmark":{"ref":INTRO},"panUpBookmark":{"ref":PANUP},"easeDriver":{"ref":EASE},
     "buttonHolder":{"ref":COLUMN},"moverNodeOffset":0,"moveToLevelSpeed":2.0,"fadeInTime":1.5,"preludeSceneList":{"asset":"Levels/L1"}}}]})
json.dump({"objects":objs}, open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes", "FrontEndPrelude.json"), "w"), indent=1)
