#!/usr/bin/env python3
# Adds the main menu to content/scenes/FrontEnd.json: the title logo with its write-on, the menu buttons
# (touch or pointer), the cross-sell screen "CrossSell" with the promoted games and the outside links,
# the quit screen (pointer screens only), the event system and the logic graph that plays the write-on.
# Run it after editing the layout here rather than editing those objects by hand: it replaces every
# object numbered 110000-119999 and leaves the rest of the scene as it is.
import json
import os

from scene_parts import RefCounter, rgba
from scene_parts import anchored as rect
from scene_parts import find

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes", "FrontEnd.json")
FIRST, LAST = 110000, 119999
ref = RefCounter(FIRST, LAST)


def stretch():
    return rect(0, 0, 1, 1, 0, 0, 0, 0)


def label(text, size=48, color=rgba(1, 1, 1), name="Label", transform=None):
    return {"ref": ref(), "name": name, "components": [transform or stretch(), {"type": "engine.Text", "fields": {
        "font": {"asset": "Fonts/Sample"}, "text": text, "fontSize": size, "alignment": "MiddleCenter",
        "color": color, "raycastTarget": False}}]}


def call(target, method, mode="Void", **argument):
    c = {"target": {"ref": target}, "methodName": method, "mode": mode}
    c.update(argument)
    return c


def button(name, transform, color, calls, text=None, extra=None, children=None, oref=None, button_ref=None,
           interactable=True, active=True):
    b = {"type": "engine.Button", "fields": {"onClick": {"persistentCalls": calls}}}
    if not interactable:
        b["fields"]["interactable"] = False
    if button_ref:
        b["ref"] = button_ref
    o = {"ref": oref or ref(), "name": name, "components": [transform, {"type": "engine.Image", "fields": {"color": color}}, b]
         + (extra or []), "children": [label(text or name)] + (children or [])}
    if not active:
        o["active"] = False
    return o


def screen(name, logic, group, dark, panel_size, panel_children, oref):
    # A screen: its own group is the content (named by the UI report), the dark background is its first
    # child and the panel sits in a safe-area panel of its own. Hidden until its fade-in activates it.
    return {"ref": oref, "name": name, "active": False, "components": [
        stretch(), {"type": "engine.CanvasGroup", "ref": group, "fields": {"alpha": 0, "interactable": False}}, *logic],
        "children": [
            {"ref": ref(), "name": "Dark Background", "active": False, "components": [
                stretch(), {"type": "engine.CanvasGroup", "ref": dark, "fields": {"alpha": 0}},
                {"type": "engine.Image", "fields": {"color": rgba(0.02, 0.03, 0.06, 0.75)}}]},
            {"ref": ref(), "name": "Screen Safe Area", "components": [stretch(), {"type": "TavikCommon.DeviceSafeAreaUI"}],
             "children": [{"ref": ref(), "name": "Panel", "components": [
                 rect(0.5, 0.5, 0.5, 0.5, 0, 0, *panel_size),
                 {"type": "engine.Image", "fields": {"color": rgba(0.16, 0.2, 0.3, 1)}}],
                 "children": panel_children}]}]}


LEVEL_SELECT = 76911  # the stand-in level select's group: the screen every menu screen replaces
SAFE_AREA = 81720
CANVAS = 81700
BLOCKER = 76920

# The cross-sell screen: the family's first and third games (the third "coming soon" until the remote
# configuration says it is live), the outside links and the close button.
CROSS_SELL = ref(); CROSS_GROUP = ref(); CROSS_DARK = ref(); CROSS_LOGIC = ref(); LINKS = ref()
QN1_PROMO = ref(); QN3_PROMO = ref(); QN1_BUTTON = ref(); QN3_BUTTON = ref(); SOON = ref(); CROSS_CONTENT = ref()
link_rows = [("Facebook", "GoToFacebook"), ("Instagram", "GoToInstagram"), ("Twitter", "GoToTwitter"),
             ("Game Site", "GoToGameSite"), ("Support", "GoToCustomerSupport")]
cross_children = [
    label("More Games", 64, name="Title", transform=rect(0.5, 1, 0.5, 1, 0, -80, 800, 110)),
    button("First Game", rect(0.5, 0.5, 0.5, 0.5, 0, 420, 700, 140), rgba(0.85, 0.45, 0.3),
           [call(LINKS, "GoToQN1CrossSell")], button_ref=QN1_BUTTON,
           extra=[{"type": "CrossPromoUI", "ref": QN1_PROMO, "fields": {"_button": {"ref": QN1_BUTTON}}}]),
    button("Third Game", rect(0.5, 0.5, 0.5, 0.5, 0, 260, 700, 140), rgba(0.3, 0.6, 0.8),
           [call(LINKS, "GoToQN3CrossSell")], button_ref=QN3_BUTTON, interactable=False,
           extra=[{"type": "CrossPromoUI", "ref": QN3_PROMO,
                   "fields": {"_comingSoonText": {"ref": SOON}, "_button": {"ref": QN3_BUTTON}}}],
           children=[dict(label("Coming soon", 32, rgba(1, 0.9, 0.5), "Coming Soon",
                                rect(0.5, 0, 0.5, 0, 0, 24, 600, 40)), ref=SOON)]),
]
for i, (text, method) in enumerate(link_rows):
    cross_children.append(button(text, rect(0.5, 0.5, 0.5, 0.5, 0, 100 - 130 * i, 600, 110), rgba(0.35, 0.4, 0.5),
                                 [call(LINKS, method)]))
cross_children.append(button("Close", rect(0.5, 0.5, 0.5, 0.5, 0, -560, 400, 110), rgba(0.5, 0.5, 0.5),
                             [call(CROSS_LOGIC, "FadeOutMenu")]))
cross_sell = screen("CrossSell", [
    {"type": "CrossSellCanvasLogic", "ref": CROSS_LOGIC, "fields": {
        "defaultFadeFromCanvas": {"ref": LEVEL_SELECT}, "menuGroup": {"ref": CROSS_GROUP},
        "darkBGGroup": {"ref": CROSS_DARK}, "crossFadeTime": 1.0, "_mainCrossSellGroup": {"ref": CROSS_CONTENT},
        "_qn1CrossPromo": {"ref": QN1_PROMO}, "_qn3CrossPromo": {"ref": QN3_PROMO}}},
    {"type": "OpenURLController", "ref": LINKS}], CROSS_GROUP, CROSS_DARK, (900, 1300), cross_children, CROSS_SELL)
# The panel is the cross-sell group the logic names.
cross_sell["children"][1]["children"][0]["ref"] = CROSS_CONTENT

# The quit screen: only screens with a pointer (landscape) show it; in portrait it removes itself.
QUIT = ref(); QUIT_GROUP = ref(); QUIT_DARK = ref(); QUIT_LOGIC = ref()
quit_screen = screen("Quit", [
    {"type": "QuitGameCanvasLogic", "ref": QUIT_LOGIC, "fields": {
        "defaultFadeFromCanvas": {"ref": LEVEL_SELECT}, "menuGroup": {"ref": QUIT_GROUP},
        "darkBGGroup": {"ref": QUIT_DARK}, "crossFadeTime": 1.0}}], QUIT_GROUP, QUIT_DARK, (800, 400), [
    label("Quit the game?", 56, transform=rect(0.5, 0.5, 0.5, 0.5, 0, 100, 700, 100)),
    button("Quit Game", rect(0.5, 0.5, 0.5, 0.5, -180, -80, 320, 110), rgba(0.8, 0.3, 0.3),
           [call(QUIT_LOGIC, "QuitGame")], text="Quit"),
    button("Back", rect(0.5, 0.5, 0.5, 0.5, 180, -80, 320, 110), rgba(0.5, 0.5, 0.5),
           [call(QUIT_LOGIC, "FadeOutMenu")])], QUIT)

# The menu buttons: the touch button at the bottom (centred at start), the pointer's menu button and the
# quit button along the top. Both menu buttons open the cross-sell screen.
MOBILE = ref(); PC = ref(); QUIT_BUTTON = ref()
menu_buttons = {"ref": ref(), "name": "Menu Buttons", "components": [stretch(), {"type": "MainMenuCanvasLogic", "fields": {
    "menuButton_mobile": {"ref": MOBILE}, "menuButton_pc": {"ref": PC}, "quitButton": {"ref": QUIT_BUTTON}}}],
    "children": [
        button("Menu Button Mobile", rect(0, 0, 0, 0, 240, 200, 460, 130), rgba(0.2, 0.45, 0.7),
               [call(CROSS_LOGIC, "FadeInMenu", "Bool", boolArgument=True)], text="More Games", oref=MOBILE),
        button("Menu Button PC", rect(1, 1, 1, 1, -200, -100, 340, 100), rgba(0.2, 0.45, 0.7),
               [call(CROSS_LOGIC, "FadeInMenu", "Bool", boolArgument=True)], text="More Games", oref=PC),
        button("Quit Button", rect(0, 1, 0, 1, 140, -100, 220, 100), rgba(0.6, 0.3, 0.3),
               [call(QUIT_LOGIC, "FadeInMenu", "Bool", boolArgument=True)], text="Quit", oref=QUIT_BUTTON)]}

# The title logo: one per script, chosen by the selector; the write-on draws the underline across under
# it and colours the logo's meshes.
LOGO = ref(); WRITE_ON = ref(); ANIM = ref(); EN = ref(); ZH_CN = ref(); ZH_TW = ref()
logo = {"ref": LOGO, "name": "Title Logo", "components": [
    rect(0.5, 1, 0.5, 1, 0, -250, 900, 160),
    {"type": "LogoSelector", "fields": {"english_logo": {"ref": EN}, "simplifiedChinese_logo": {"ref": ZH_CN},
                                        "traditionalChinese_logo": {"ref": ZH_TW}}},
    {"type": "engine.Animation", "ref": ANIM, "fields": {"playAutomatically": False,
                                                         "clip": {"asset": "Menus/TitleLogoWriteOn"}}},
    {"type": "LogoWriteOnController", "ref": WRITE_ON, "fields": {
        "logoDuration": 2.0, "textDuration": 1.0, "animationOutput": {"ref": ANIM}, "logoColor": rgba(1, 0.85, 0.4)}}],
    "children": [
        dict(label("SAMPLE GAME", 96, rgba(1, 0.95, 0.8), "English Logo"), ref=EN),
        dict(label("SAMPLE GAME  zh-Hans", 80, rgba(1, 0.95, 0.8), "Simplified Chinese Logo"), ref=ZH_CN, active=False),
        dict(label("SAMPLE GAME  zh-Hant", 80, rgba(1, 0.95, 0.8), "Traditional Chinese Logo"), ref=ZH_TW, active=False),
        {"ref": ref(), "name": "Underline", "components": [rect(0.5, 0, 0.5, 0, 0, 0, 800, 10),
                                                          {"type": "engine.Image", "fields": {"color": rgba(1, 0.85, 0.4)}}]}]}

# The scene logic: the write-on plays from the start. The screens lock and unlock the world's input
# through the input service.
SEQR = ref(); START = ref(); START_OUT = ref(); NOODLE = ref(); CALL = ref(); CALL_IN = ref()
logic = {"ref": ref(), "name": "Menu Logic", "components": [
    {"type": "GameLogic.SequencerService"}, {"type": "InputService"},
    {"type": "GameLogic.Sequencer", "ref": SEQR, "fields": {"_id": "seq-front-end-menus", "nodes": [{"ref": START}, {"ref": CALL}]}}],
    "children": [
        {"ref": ref(), "name": "Game Start", "components": [
            {"type": "GameLogic.GameStartNode", "ref": START, "fields": {
                "_id": "node-front-end-start", "name": "Game Start", "sequencer": {"ref": SEQR}, "outputs": [{"ref": START_OUT}]}},
            {"type": "GameLogic.Socket", "ref": START_OUT, "fields": {"socketType": 1, "parent": {"ref": START}, "noodles": [{"ref": NOODLE}]}},
            {"type": "GameLogic.Noodle", "ref": NOODLE, "fields": {"outputSocket": {"ref": START_OUT}, "inputSocket": {"ref": CALL_IN}}}]},
        {"ref": ref(), "name": "Write On Logo", "components": [
            {"type": "GameLogic.CallMethod", "ref": CALL, "fields": {
                "_id": "node-front-end-write-on", "name": "Write On Logo", "sequencer": {"ref": SEQR}, "inputs": [{"ref": CALL_IN}],
                "targetObject": {"ref": LOGO}, "methodSerializer": {"methodName": "WriteOn", "methodParams": [], "component": {"ref": WRITE_ON}}}},
            {"type": "GameLogic.Socket", "ref": CALL_IN, "fields": {"socketType": 0, "parent": {"ref": CALL}, "noodles": [{"ref": NOODLE}]}}]}]}

event_system = {"ref": ref(), "name": "EventSystem", "components": [{"type": "engine.EventSystem"}]}


def mine(o):
    return FIRST <= o.get("ref", 0) <= LAST


scene = json.load(open(SCENE))
objs = [o for o in scene["objects"] if not mine(o)]
canvas = find(objs, CANVAS)
safe = find(objs, SAFE_AREA)
safe["children"] = [o for o in safe.get("children", []) if not mine(o)] + [logo, menu_buttons]
kids = [o for o in canvas["children"] if not mine(o)]
at = next(i for i, o in enumerate(kids) if o.get("ref") == BLOCKER)  # the blocker stays last, over the screens
canvas["children"] = kids[:at] + [cross_sell, quit_screen] + kids[at:]
scene["objects"] = objs + [logic, event_system]
with open(SCENE + ".tmp", "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")
os.replace(SCENE + ".tmp", SCENE)
