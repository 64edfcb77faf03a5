#!/usr/bin/env python3
# Writes content/scenes/FrontEndScroll.json, the sample's scrolling level select: run it after editing the
# layout here rather than editing the scene file by hand. Object references are numbered from 81000.
import os
import json
from scene_parts import RefCounter, rgba
from scene_parts import anchored as rect
ref = RefCounter(81000)
def centred(px,py,w,h): return rect(0.5,0.5,0.5,0.5,px,py,w,h)
def square(): return [{"x":0,"y":0},{"x":1,"y":0},{"x":1,"y":1},{"x":0,"y":1},{"x":0,"y":0}]

objs = []
BLOCKER = 89999  # the UI input blocker canvas
SEQR = ref()
nodes = []          # node refs of the graph
graph_children = []

def task(name, nid, type_, fields, input_noodles):
    """A node with one input socket; returns (object, node ref, input socket ref)."""
    o = ref(); n = ref(); s = ref()
    f = {"_id":nid,"name":name,"sequencer":{"ref":SEQR},"inputs":[{"ref":s}]}
    f.update(fields)
    obj = {"ref":o,"name":name,"components":[{"type":type_,"ref":n,"fields":f},
           {"type":"GameLogic.Socket","ref":s,"fields":{"socketType":0,"parent":{"ref":n},"noodles":[{"ref":x} for x in input_noodles]}}]}
    nodes.append(n)
    return obj, n, s

def bookmark(name, nid, targets):
    """A bookmark whose output leads to each (input socket, noodle ref) of targets."""
    o = ref(); b = ref(); s = ref()
    comps = [{"type":"GameLogic.Bookmark","ref":b,"fields":{"_id":nid,"name":name,"sequencer":{"ref":SEQR},"outputs":[{"ref":s}]}},
             {"type":"GameLogic.Socket","ref":s,"fields":{"socketType":1,"parent":{"ref":b},"noodles":[{"ref":nr} for _,nr in targets]}}]
    for sock, nr in targets:
        comps.append({"type":"GameLogic.Noodle","ref":nr,"fields":{"outputSocket":{"ref":s},"inputSocket":{"ref":sock}}})
    nodes.append(b)
    graph_children.append({"ref":o,"name":name,"components":comps})
    return b

def fade_group(bname, group, alpha, duration, tag):
    """A sample screen fade of a button part's canvas group, led to by one noodle; returns (socket, noodle)."""
    nr = ref()
    obj, n, s = task(bname, "node-scroll-fade-" + tag, "SampleScreenFade", {"group":{"ref":group},"alpha":alpha,"duration":duration}, [nr])
    graph_children.append(obj)
    return (s, nr)

CAMT = ref(); CAMO = ref(); MAINCAM = ref()
objs.append({"name":"Camera Rig","components":[{"type":"CameraController","fields":{"cameraMovementTarget":{"ref":CAMT},"cameraOrientationSpace":{"ref":CAMO}}}],
  "children":[{"ref":CAMO,"name":"Orientation Space","children":[{"ref":CAMT,"name":"Movement Target","children":[
    {"ref":ref(),"name":"Main Camera","tag":"MainCamera","transform":{"p":[0,0,-10]},"components":[
      {"type":"engine.Camera","ref":MAINCAM,"fields":{"orthographic":True,"orthographicSize":5,"nearClipPlane":0.1,"farClipPlane":50,
       "backgroundColor":rgba(0.08,0.07,0.1)}}]}]}]}]})
objs.append({"name":"Services","components":[{"type":"CameraService","fields":{"supportedAspectRatios":[{"name":"Tall phone","aspectRatio":0.5625,"numHorizontalBlocks":3.9775}]}},
    {"type":"InterfaceCollectorService"},{"type":"FinalUpdateService"},{"type":"InputService"},
    {"type":"GameLogic.SequencerService"},{"type":"GameLogic.SaveService"}]})
objs.append({"name":"Logic Services","components":[{"type":"SceneAudio"},{"type":"GameFlowService","fields":{
    "levelMap":{"asset":"Levels/SampleLevelMap"},"enableStartSequence":False,"enableEndSequence":False}},{"type":"SceneStart"}]})

# Two icon cameras far from the UI, each with a render target of its own.
CAMA = ref(); CAMB = ref()
for name, r in (("Icon Camera A",CAMA),("Icon Camera B",CAMB)):
    objs.append({"name":name,"transform":{"p":[0,0,-10000],"r":[35.26439,45,0]},"components":[
        {"type":"engine.Camera","ref":r,"fields":{"orthographic":True,"orthographicSize":2,"nearClipPlane":0.1,"farClipPlane":400,
         "backgroundColor":rgba(0.9,0.88,0.8),"depth":-1}},
        {"type":"SampleIconTarget","fields":{"width":200,"height":200}}]})

CTRL = ref(); CONTENT = ref(); SCROLL = ref(); SCALER = ref(); PANELT = ref(); FADE = ref(); UISVC = ref(); UIOBJ = ref()
levels = [("L1",rgba(0.85,0.45,0.3)),("L2",rgba(0.3,0.6,0.8)),("L3",rgba(0.45,0.7,0.35))]
# Button centres in the content, 700 units apart, alternating left and right of the middle; none reaches
# the middle column, where the resume panel's buttons are.
ys = [-500,-1200,-1900]; xs = [-200,200,-200]
buttons = []; button_refs = {}
for i,(lvl,col) in enumerate(levels):
    bo = ref(); btn = ref(); border = ref(); icon = ref(); dio = ref(); label = ref()
    iris = ref(); lock = ref(); new = ref(); done = ref(); press = ref(); pulse_rt = ref(); pulse_line = ref()
    button_refs[lvl] = (bo, btn)
    tag = lvl.lower()
    open_ = bookmark(lvl+" Open","node-scroll-%s-open"%tag,[fade_group(lvl+" Iris Opens",iris,0,0.4,tag+"-iris-open")])
    close = bookmark(lvl+" Close","node-scroll-%s-close"%tag,[fade_group(lvl+" Iris Shuts",iris,1,0.4,tag+"-iris-close")])
    lockb = bookmark(lvl+" Locked","node-scroll-%s-locked"%tag,[fade_group(lvl+" Lock Shows",lock,1,0.2,tag+"-lock-on"),
                                                               fade_group(lvl+" New Hides For Lock",new,0,0.2,tag+"-new-off-lock")])
    newb = bookmark(lvl+" New","node-scroll-%s-new"%tag,[fade_group(lvl+" Lock Hides",lock,0,0.3,tag+"-lock-off"),
                                                         fade_group(lvl+" New Shows",new,1,0.3,tag+"-new-on")])
    doneb = bookmark(lvl+" Completed","node-scroll-%s-completed"%tag,[fade_group(lvl+" Lock Hides When Done",lock,0,0.2,tag+"-lock-off-done"),
                                                                      fade_group(lvl+" New Hides",new,0,0.2,tag+"-new-off"),
                                                                      fade_group(lvl+" Done Shows",done,1,0.2,tag+"-done-on")])
    click = bookmark(lvl+" Press","node-scroll-%s-press"%tag,[fade_group(lvl+" Press Flash",press,0.6,0.1,tag+"-press")])
    dim = rgba(col["r"]*0.4,col["g"]*0.4,col["b"]*0.4)
    def part(name, r, px, py, w, h, color, alpha):
        return {"name":name,"components":[centred(px,py,w,h),{"type":"engine.CanvasGroup","ref":r,"fields":{"alpha":alpha,"interactable":False,"blocksRaycasts":False}},
                {"type":"engine.Image","fields":{"color":color,"raycastTarget":False}}]}
    b = {"ref":bo,"name":lvl+" Button","components":[centred(xs[i],ys[i]+1200,360,360) if False else rect(0.5,1,0.5,1,xs[i],ys[i],340,340),
        {"type":"engine.Image","fields":{"color":rgba(0.2,0.2,0.22)}},
        {"type":"MenuButtonNeu","ref":btn,"fields":{
            "clickIndicatorSequence":{"ref":click},"lockLevelVisSequence":{"ref":lockb},"completeLevelVisSequence":{"ref":doneb},
            "newLevelVisSequence":{"ref":newb},"openIrisSequence":{"ref":open_},"closeIrisSequnce":{"ref":close},
            "sceneList":{"asset":"Levels/"+lvl},"backgroundColor":dim,"borderColor":col,"levelNumber":str(i+1),
            "borderLine":{"ref":border},"iconImage":{"ref":icon},"iconDioramaContainer":{"ref":dio},"levelNameText":[{"ref":label}]}},
        {"type":"engine.Button","fields":{"onClick":{"persistentCalls":[{"target":{"ref":btn},"methodName":"OnTap","mode":"Void"}]}}}],
      "children":[
        {"name":"Border","components":[rect(0,0,1,1,0,0,0,0),{"type":"engine.UILineRenderer","ref":border,"fields":{"points":square(),"lineThickness":10,"raycastTarget":False}}]},
        {"name":"Icon","components":[centred(0,0,300,300),{"type":"engine.RawImage","ref":icon,"fields":{"color":rgba(1,1,1),"raycastTarget":False}},
            {"type":"SampleIconTarget","fields":{"width":8,"height":8}}]},
        part("Iris",iris,0,0,300,300,dim,1),
        part("Lock",lock,0,0,120,160,rgba(0.1,0.1,0.1),0),
        part("New",new,130,130,70,70,rgba(1,1,1),0),
        part("Completed",done,-130,130,70,70,rgba(1,0.85,0.2),0),
        part("Press",press,0,0,360,360,rgba(1,1,1),0),
        {"ref":pulse_rt,"name":"Pulse","components":[centred(0,0,360,360),{"type":"engine.UILineRenderer","ref":pulse_line,"fields":{"points":square(),"lineThickness":6,"color":col,"raycastTarget":False}},
            {"type":"LevelSelectNeuButtonPulse","fields":{"outlineTransform":{"ref":pulse_rt},"outline":{"ref":pulse_line}}}]},
        {"name":"Number","components":[centred(0,-215,360,60),{"type":"engine.Text","ref":label,"fields":{"font":{"asset":"Fonts/Sample"},"fontSize":48,
            "alignment":"MiddleCenter","color":rgba(1,1,1),"raycastTarget":False}}]}]}
    buttons.append(b)
    # The level's diorama, far from everything else: a block of the level's colour on a base.
    objs.append({"ref":dio,"name":lvl+" Diorama","transform":{"p":[1000*(i+1),0,0]},"children":[
        {"name":"Base","transform":{"p":[0,-0.5,0]},"components":[{"type":"engine.MeshFilter"},{"type":"engine.MeshRenderer"},
            {"type":"engine.RendererMaterial","fields":{"color":rgba(0.4,0.38,0.35)}},{"type":"SampleBox","fields":{"size":{"x":2.5,"y":0.4,"z":2.5}}}]},
        {"name":"Block","transform":{"p":[0,0.3,0]},"components":[{"type":"engine.MeshFilter"},{"type":"engine.MeshRenderer"},
            {"type":"engine.RendererMaterial","fields":{"color":col}},{"type":"SampleBox","fields":{"size":{"x":1,"y":1.2,"z":1}}}]}]})

# Branch lines between consecutive buttons, drawn in their 0..1 box from one button to the next.
branches = []
for i in range(len(levels)-1):
    x0, x1 = xs[i], xs[i+1]
    # The points the branch line generator writes (16 per quarter bend), its flips as the scene keeps
    # them: the line runs from the lower button up to the upper one.
    flip = x0 < x1
    import math
    n = 16
    ang = lambda k: 90.0 * k / n * math.pi / 180.0
    raw = [(0.0,0.0),(0.0,0.25)] + [(0.3333-0.3333*math.cos(ang(k)), 0.25+0.25*math.sin(ang(k))) for k in range(n)] + \
          [(0.33333,0.5),(0.66666,0.5)] + [(0.6666+0.3333*math.sin(ang(k)), 0.75-0.25*math.cos(ang(k))) for k in range(n)] + [(1.0,0.75),(1.0,1.0)]
    pts = [{"x":round(1-x if flip else x,5),"y":round(y,5)} for x,y in raw]
    branches.append({"name":"Branch %d-%d"%(i+1,i+2),"components":[rect(0.5,1,0.5,1,(x0+x1)/2,(ys[i]+ys[i+1])/2,abs(x1-x0),abs(ys[i+1]-ys[i])-360),
        {"type":"engine.UILineRenderer","fields":{"points":pts,"lineThickness":8,"color":rgba(0.7,0.7,0.7),"raycastTarget":False}},
        {"type":"LevelSelectBranchLineGenarerator","fields":{"flipX":flip,"flipY":False}}]})

def ui_button(name, y, color, method):
    return {"name":name,"components":[centred(0,y,560,150),{"type":"engine.Image","fields":{"color":color}},
        {"type":"engine.Button","fields":{"onClick":{"persistentCalls":[{"target":{"ref":CTRL},"methodName":method,"mode":"Void"}]}}}],
        "children":[{"name":"Label","components":[rect(0,0,1,1,0,0,0,0),{"type":"engine.Text","fields":{"font":{"asset":"Fonts/Sample"},
        "text":name,"fontSize":56,"alignment":"MiddleCenter","color":rgba(1,1,1),"raycastTarget":False}}]}]}

def safe_area(oref, name, children):
    """A full-stretch panel that keeps its children off the device's cut-outs. Its references are fixed,
    not counted, so that every other object keeps its reference."""
    return {"ref":oref,"name":name,"components":[rect(0,0,1,1,0,0,0,0),{"type":"TavikCommon.DeviceSafeAreaUI","ref":oref+1}],
            "children":children}

# The level view and the resume panel sit in a safe-area panel; the fade and the blocker stay on the
# canvas to cover the whole screen, cut-outs included.
objs.append({"ref":UIOBJ,"name":"UI","components":[{"type":"engine.Canvas","fields":{"sortingOrder":5}},
    {"type":"engine.CanvasScaler","ref":SCALER,"fields":{"uiScaleMode":"ScaleWithScreenSize","referenceResolution":{"x":1080,"y":1920},"matchWidthOrHeight":0.5}},
    {"type":"UIService","ref":UISVC,"fields":{"fadeImage":{"ref":FADE},"inputBlockerCanvas":{"ref":BLOCKER}}}],
  "children":[
    safe_area(130010,"Safe Area",[
    {"name":"Level View","components":[rect(0,0,1,1,0,0,0,0),{"type":"engine.Image","fields":{"color":rgba(0,0,0,0)}},
        {"type":"engine.ScrollRect","ref":SCROLL,"fields":{"content":{"ref":CONTENT},"horizontal":False,"vertical":True,"movementType":"Unrestricted","inertia":False}}],
     "children":[{"ref":CONTENT,"name":"Content","components":[rect(0,1,1,1,0,0,0,2400,(0.5,1))],"children":branches+buttons}]},
    {"ref":PANELT,"name":"ResumePanel","active":False,"components":[centred(0,300,800,700),
        {"type":"engine.CanvasGroup","fields":{"alpha":0}},{"type":"engine.Image","fields":{"color":rgba(0.95,0.92,0.85)}}],
     "children":[ui_button("Resume",200,rgba(0.85,0.45,0.3),"ResumeLevel"),
                 ui_button("Start Over",0,rgba(0.33,0.25,0.2),"StartOverLevel"),
                 ui_button("Cancel",-200,rgba(0.5,0.5,0.5),"CancelResume")]}]),
    {"name":"Fade","components":[rect(0,0,1,1,0,0,0,0),{"type":"engine.Image","ref":FADE,"fields":{"color":rgba(0,0,0,1),"raycastTarget":False}}]},
      {"name":"Blocker","active":False,"components":[rect(0,0,1,1,0,0,0,0),{"type":"engine.Canvas","ref":BLOCKER,"fields":{"overrideSorting":True,"sortingOrder":100}},
        {"type":"engine.Image","fields":{"color":rgba(0,0,0,0)}}]}]})
objs.append({"name":"EventSystem","components":[{"type":"engine.EventSystem"}]})

# The unlock cutscene of the second level: the screen fades in from black, L2's iris opens, and both
# inputs come back (the level select leaves them to the cutscene).
n_fade = ref(); n_open = ref(); n_nav = ref(); n_ui = ref()
fobj, fnode, fsock = task("Unlock L2 Fade In","node-scroll-unlock-l2-fade","GameLogic.ScreenFade",
    {"startColor":rgba(0,0,0,1),"targetColor":rgba(0,0,0,0),"duration":1.5}, [n_fade])
o_out = ref(); fobj["components"][0]["fields"]["outputs"] = [{"ref":o_out}]
fobj["components"].append({"type":"GameLogic.Socket","ref":o_out,"fields":{"socketType":1,"parent":{"ref":fnode},"noodles":[{"ref":n_open},{"ref":n_nav},{"ref":n_ui}]}})
bo2, btn2 = button_refs["L2"]
oobj, onode, osock = task("Unlock L2 Opens","node-scroll-unlock-l2-open","GameLogic.CallMethod",
    {"targetObject":{"ref":bo2},"methodSerializer":{"methodName":"Open","methodParams":[],"component":{"ref":btn2}}}, [n_open])
nobj, nnode, nsock = task("Unlock L2 World Input","node-scroll-unlock-l2-touch","GameLogic.TouchInputNode",{"enable":True}, [n_nav])
uobj, unode, usock = task("Unlock L2 UI Input","node-scroll-unlock-l2-ui","GameLogic.UIInputNode",{"enable":True}, [n_ui])
for nr, sock in ((n_fade,fsock),):
    pass
UNLOCK = bookmark("Unlock L2","node-scroll-unlock-l2",[])
# wire the bookmark's output to the fade by hand (its noodle ref is n_fade)
bm = graph_children[-1]
bm["components"][1]["fields"]["noodles"] = [{"ref":n_fade}]
bm["components"].append({"type":"GameLogic.Noodle","ref":n_fade,"fields":{"outputSocket":{"ref":bm["components"][1]["ref"]},"inputSocket":{"ref":fsock}}})
for nr, sock in ((n_open,osock),(n_nav,nsock),(n_ui,usock)):
    fobj["components"].append({"type":"GameLogic.Noodle","ref":nr,"fields":{"outputSocket":{"ref":o_out},"inputSocket":{"ref":sock}}})
graph_children += [fobj, oobj, nobj, uobj]

objs.append({"name":"Logic","components":[{"type":"GameLogic.Sequencer","ref":SEQR,"fields":{"_id":"seq-scroll","nodes":[{"ref":n} for n in nodes]}}],
             "children":graph_children})

objs.append({"name":"Level Select","components":[{"type":"LevelSelectControllerNeu","ref":CTRL,"fields":{
    "buttons":{"levelButtonsContainer":{"ref":CONTENT}},
    "fadeSettings":{"intoLevelSelectTime":2.0,"intoLevelTime":1.0,"intoResumeUITime":0.6},
    "scrollSettings":{"scrollRect":{"ref":SCROLL},"contentRectTransform":{"ref":CONTENT},"canvasScaler":{"ref":SCALER},"moveToLevelSpeed":2.0},
    "cutscenes":{"cutscenes":[{"bookmark":{"ref":UNLOCK},"level":{"asset":"Levels/L2"}}]},
    "resumeLevelPanel":{"ref":PANELT},"iconCameraA":{"ref":CAMA},"iconCameraB":{"ref":CAMB}}}]})
json.dump({"objects":objs}, open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes", "FrontEndScroll.json"), "w"), indent=1)
