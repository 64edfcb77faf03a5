#!/usr/bin/env python3
"""Writes the editions' entry scenes of the sample game: the China login screen (ChinaLogin), the
narrator screen it goes to on a first launch in Simplified Chinese (ChinaStar) and the arcade intro
(ArcadeIntro). Edit here and run from the repository root; the scenes are written to content/scenes."""

from scene_parts import MAP, canvas, full, rect, write_scenes

SAVE = {"type": "GameLogic.SaveService"}
AUDIO = {"type": "SceneAudio"}
# The game's language from the device's (or the one the player chose): the login screen goes to the
# narrator screen on a first launch in Simplified Chinese.
TEXT = {"type": "GameTextService"}
FONT = {"asset": "Fonts/Sample"}


def label(ref, text_ref, text, active=True):
    obj = {"ref": ref, "name": "Label", "components": [
        full(), {"type": "engine.Text", "ref": text_ref,
                 "fields": {"text": text, "font": FONT, "fontSize": 40, "alignment": "MiddleCenter",
                            "color": {"r": 0.95, "g": 0.95, "b": 0.95, "a": 1}}}]}
    if not active:
        obj["active"] = False
    return obj


def button(ref, name, x, y, target, method, caption, int_argument=None):
    call = {"target": {"ref": target}, "methodName": method, "mode": "Void"}
    if int_argument is not None:
        call["mode"] = "Int"
        call["intArgument"] = int_argument
    return {"ref": ref, "name": name, "components": [
        rect(x, y, 600, 120),
        {"type": "engine.Image", "fields": {"color": {"r": 0.3, "g": 0.36, "b": 0.55, "a": 1}}},
        {"type": "engine.Button", "ref": ref + 1, "fields": {"onClick": {"persistentCalls": [call]}}}],
        "children": [label(ref + 2, ref + 3, caption)]}


def safe_area(ref, children):
    """A full-stretch panel that keeps its children off the device's cut-outs, as the front end's."""
    return {"ref": ref, "name": "Safe Area",
            "components": [full(), {"type": "TavikCommon.DeviceSafeAreaUI", "ref": ref + 1}],
            "children": children}


def camera(ref):
    return {"ref": ref, "name": "Main Camera", "tag": "MainCamera", "transform": {"p": [0, 0, -10]},
            "components": [{"type": "engine.Camera",
                            "fields": {"orthographic": True, "orthographicSize": 5,
                                       "backgroundColor": {"r": 0.1, "g": 0.1, "b": 0.12, "a": 1}}}]}


def china_login():
    # ids 87000-87099. The login screen: Mirelo at the top, Yoro below, guest at the bottom (a 1080 x 1920
    # screen: Mirelo's centre is at (540, 1160) from the bottom-left corner).
    splash = 87003
    return {"objects": [
        camera(87000),
        {"ref": 87001, "name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
        {"ref": 87002, "name": "Services", "components": [MAP, SAVE, AUDIO, TEXT, {"type": "GameLogic.SequencerService"}]},
        {"ref": 87010, "name": "Login Logic", "components": [
            {"type": "GameLogic.Sequencer", "ref": 87011, "fields": {"_id": "seq-china-login",
                                                                     "nodes": [{"ref": 87013}]}}],
         "children": [{"ref": 87012, "name": "FadeIn", "components": [
             {"type": "GameLogic.Bookmark", "ref": 87013,
              "fields": {"_id": "node-china-login-fade-in", "name": "FadeIn", "sequencer": {"ref": 87011}}}]}]},
        # The buttons, the toast and the dialog sit in a safe-area panel (130020, outside the scene's own
        # ids), off the device's cut-outs.
        canvas(87020, "Login UI", [safe_area(130020, [
            button(87030, "Mirelo Button", 0, 200, splash, "SignInToMirelo", "Mirelo"),
            button(87040, "Yoro Button", 0, 0, splash, "SingInToYoro", "Yoro"),
            button(87050, "Guest Button", 0, -200, splash, "PlayAsGuest", "Guest"),
            {"ref": 87060, "name": "Toast", "active": False,
             "components": [rect(0, 500, 800, 100),
                            {"type": "engine.Image", "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 0.6},
                                                                "raycastTarget": False}}],
             "children": [label(87061, 87062, "")]},
            {"ref": 87070, "name": "Message Dialog", "active": False,
             "components": [rect(0, 0, 900, 700),
                            {"type": "engine.Image", "fields": {"color": {"r": 0.2, "g": 0.2, "b": 0.25, "a": 1}}}],
             "children": [{"ref": 87071, "name": "Info", "components": [
                 rect(0, 150, 800, 200),
                 {"type": "engine.Text", "ref": 87072,
                  "fields": {"text": "", "font": FONT, "fontSize": 40, "alignment": "MiddleCenter",
                             "color": {"r": 0.95, "g": 0.95, "b": 0.95, "a": 1}}}]},
                 button(87080, "OK Button", -200, -200, splash, "OnOk", "OK"),
                 button(87090, "Cancel Button", 200, -200, splash, "OnCancel", "Cancel")]}])],
            extra=[{"type": "ChinaSplash", "ref": splash,
                    "fields": {"messageDialog": {"ref": 87070}, "messageToast": {"ref": 87060},
                               "infoText": {"ref": 87072}, "toast": {"ref": 87062},
                               "buttonMirelo": {"ref": 87031}, "buttonYoro": {"ref": 87041},
                               "buttonGuest": {"ref": 87051}, "fadeInLoading": {"ref": 87013}}}]),
    ]}


def china_star():
    # ids 87100-87199. The narrator screen: the star panel fades in, the three narrator choices
    # highlight the chosen one, and Start goes on into the game.
    star, selector = 87103, 87104
    def choice(ref, x, lang, caption):
        return {"ref": ref, "name": caption, "components": [
            rect(x, 100, 300, 300),
            {"type": "engine.Image", "ref": ref + 1, "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 0}}},
            {"type": "engine.Button", "ref": ref + 2, "fields": {"onClick": {"persistentCalls": [
                {"target": {"ref": selector}, "methodName": "ChangeLanguage", "mode": "Int",
                 "intArgument": lang}]}}}],
            "children": [label(ref + 3, ref + 4, caption)]}
    return {"objects": [
        camera(87100),
        {"ref": 87101, "name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
        {"ref": 87102, "name": "Services", "components": [MAP, SAVE, AUDIO, TEXT]},
        # The star panel sits in a safe-area panel (130030, outside the scene's own ids).
        canvas(87110, "Star UI", [safe_area(130030, [
            {"ref": 87120, "name": "Star Panel", "components": [
                full(), {"type": "engine.CanvasGroup", "ref": 87121, "fields": {"alpha": 0}}],
             "children": [choice(87130, -340, 7, "Classic"), choice(87140, 0, 1, "TXB"),
                          choice(87150, 340, 2, "GDL"),
                          button(87160, "Start Button", 0, -400, star, "OnStarLanguageSelected", "Start")]}])],
            extra=[{"type": "ChinaStar", "ref": star, "fields": {"starGroup": {"ref": 87121}}},
                   {"type": "StarTextSelector", "ref": selector,
                    "fields": {"imageClassic": {"ref": 87131}, "imageTXB": {"ref": 87141},
                               "imageGDL": {"ref": 87151}}}]),
    ]}


def arcade_intro():
    # ids 87200-87299. The intro plays the video for the screen's shape, then hands over to the first
    # scene; a key press skips it once it has been watched.
    return {"objects": [
        camera(87200),
        {"ref": 87201, "name": "Services", "components": [MAP, SAVE]},
        {"ref": 87210, "name": "Intro", "components": [
            {"type": "VideoPlayer", "ref": 87211},
            {"type": "TavikCommon.LumoraVideo", "ref": 87212,
             "fields": {"_videoPlayer": {"ref": 87211}, "_playOnStart": True}}]},
        {"ref": 87220, "name": "Splash Logic", "components": [
            {"type": "LumoraSplashLogic", "fields": {"_lumoraVideo": {"ref": 87212}}}]},
    ]}


write_scenes((("ChinaLogin", china_login()), ("ChinaStar", china_star()),
              ("ArcadeIntro", arcade_intro())))
