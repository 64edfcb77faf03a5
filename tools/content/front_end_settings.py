#!/usr/bin/env python3
# Adds the settings screen "Settings" and the special chapter's screen "SpecialChapter" to
# content/scenes/FrontEnd.json, with the main menu's two buttons that open them. The settings screen's
# panels (the main panel, the credits with three pages, contacts, star, the reset confirmation, the
# language panel) sit directly under the screen's safe-area panel, so the host's report names each one.
# Every panel is one box of 1000 x 580 canvas units, which fits a portrait and a landscape screen alike;
# the main panel has its moves in the left column and the sign-in and the touch or pointer settings in
# the right one.
# Run it after editing the layout here rather than editing those objects by hand, and after
# front_end_menus.py (so the screens stay over the menus' own): it replaces every object numbered
# 150000-154999 and leaves the rest of the scene as it is.
import json
import os

from scene_parts import rgba
from scene_parts import anchored as rect
from scene_parts import find

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes", "FrontEnd.json")
FIRST, LAST = 150000, 154999
R = FIRST

LEVEL_SELECT = 76911  # the level select's group: the screen every menu screen replaces
SAFE_AREA = 81720
CANVAS = 81700
BLOCKER = 76920
FONT = {"asset": "Fonts/Sample"}
PANEL = (1000, 580)
LEFT, RIGHT = -250, 250
ROWS = [160, 80, 0, -80, -160, -240]  # the rows under the title, top to bottom


def ref():
    global R
    R += 1
    assert R <= LAST
    return R


def centred(x, y, w, h):
    return rect(0.5, 0.5, 0.5, 0.5, x, y, w, h)


def stretch():
    return rect(0, 0, 1, 1, 0, 0, 0, 0)


def text_component(size, color=rgba(1, 1, 1), text=""):
    return {"type": "engine.Text", "fields": {"font": FONT, "text": text, "fontSize": size, "alignment": "MiddleCenter",
                                              "color": color, "raycastTarget": False}}


def label(text_id, size=36, name="Label", transform=None, oref=None, color=rgba(1, 1, 1), game_text_ref=None):
    # A localised label: the game text writes its table's text into the UI text at its start and on
    # every language change.
    game_text = {"type": "GameText", "fields": {"textId": text_id}}
    if game_text_ref:
        game_text["ref"] = game_text_ref
    return {"ref": oref or ref(), "name": name, "components": [transform or stretch(), text_component(size, color),
                                                             game_text]}


def call(target, method, mode="Void", **argument):
    c = {"target": {"ref": target}, "methodName": method, "mode": mode}
    c.update(argument)
    return c


def from_group(target, method, group):
    return call(target, method, "Object", objectArgument={"ref": group})


def button(name, transform, color, calls, text_id, oref=None, active=True, label_ref=None):
    o = {"ref": oref or ref(), "name": name, "components": [
        transform, {"type": "engine.Image", "fields": {"color": color}},
        {"type": "engine.Button", "fields": {"onClick": {"persistentCalls": calls}}}],
        "children": [label(text_id, game_text_ref=label_ref)]}
    if not active:
        o["active"] = False
    return o


def panel(name, group, children, active=False, alpha=0):
    # A panel: its canvas group fills the safe area and its box sits in the middle.
    o = {"ref": ref(), "name": name, "components": [
        stretch(), {"type": "engine.CanvasGroup", "ref": group, "fields": {"alpha": alpha}}],
        "children": [{"ref": ref(), "name": "Box", "components": [
            centred(0, 0, *PANEL), {"type": "engine.Image", "fields": {"color": rgba(0.16, 0.2, 0.3, 1)}}],
            "children": children}]}
    if not active:
        o["active"] = False
    return o


def screen(name, logic, group, dark, children, oref):
    # A screen: its own group is the content (named by the UI report), the dark background is its first
    # child and the panels sit in a safe-area panel of their own. Hidden until its fade-in activates it.
    return {"ref": oref, "name": name, "active": False, "components": [
        stretch(), {"type": "engine.CanvasGroup", "ref": group, "fields": {"alpha": 0, "interactable": False}}, *logic],
        "children": [
            {"ref": ref(), "name": "Dark Background", "active": False, "components": [
                stretch(), {"type": "engine.CanvasGroup", "ref": dark, "fields": {"alpha": 0}},
                {"type": "engine.Image", "fields": {"color": rgba(0.02, 0.03, 0.06, 0.85)}}]},
            {"ref": ref(), "name": "Screen Safe Area", "components": [stretch(), {"type": "TavikCommon.DeviceSafeAreaUI"}],
             "children": children}]}


def title(text_id):
    return label(text_id, 48, "Title", centred(0, 240, 900, 80), color=rgba(1, 0.9, 0.6))


def back(logic, method, group, x=LEFT):
    return button("Back", centred(x, ROWS[-1], 440, 64), rgba(0.5, 0.5, 0.5), [from_group(logic, method, group)],
                  "settings_back_button")


def dropdown(name, y, caption_ref, item_label_ref, template_ref, dref):
    # A drop-down: its caption shows the chosen option; its template (inactive) holds one item, a toggle
    # with a label, copied once per option when the list opens under it.
    return {"ref": ref(), "name": name, "components": [
        centred(RIGHT, y, 440, 64), {"type": "engine.Image", "fields": {"color": rgba(0.3, 0.35, 0.45)}},
        {"type": "engine.Dropdown", "ref": dref, "fields": {
            "template": {"ref": template_ref}, "captionText": {"ref": caption_ref}, "itemText": {"ref": item_label_ref}}}],
        "children": [
            {"ref": ref(), "name": "Caption", "components": [stretch(), dict(text_component(32), ref=caption_ref)]},
            {"ref": ref(), "name": "Template", "active": False, "components": [
                dict(rect(0, 0, 1, 0, 0, -130, 0, 200), ref=template_ref),
                {"type": "engine.Image", "fields": {"color": rgba(0.22, 0.26, 0.34)}}],
             "children": [{"ref": ref(), "name": "Item", "components": [
                 rect(0, 1, 1, 1, 0, -25, 0, 50), {"type": "engine.Image", "fields": {"color": rgba(0.28, 0.32, 0.42)}},
                 {"type": "engine.Toggle"}],
                 "children": [{"ref": ref(), "name": "Item Label", "components": [
                     stretch(), dict(text_component(28), ref=item_label_ref)]}]}]}]}


# ---- The settings screen ----
SETTINGS = ref(); SETTINGS_GROUP = ref(); SETTINGS_DARK = ref(); S = ref()
MAIN = ref(); CREDITS = ref(); PAGE1 = ref(); PAGE2 = ref(); PAGE3 = ref(); CONTACTS = ref(); STAR = ref()
RESET = ref(); LANGUAGE = ref()
MOBILE = ref(); PC = ref(); RESOLUTION = ref(); AA = ref(); SOCIAL = ref(); MERCH = ref(); CONTACT_BUTTON = ref()
STAR_BUTTON = ref(); SIGN_IN = ref(); SIGN_OUT = ref(); ACHIEVEMENTS = ref(); SIGN_IN_TEXT = ref()
CREDITS_SOCIAL = ref(); CREDITS_WEBSITE = ref(); SUPPORT = ref(); TEMPLATE = ref()
BLUE = rgba(0.2, 0.45, 0.7)

main_panel = panel("SettingsMain", MAIN, [
    title("settings_title"),
    button("Language Button", centred(LEFT, ROWS[0], 440, 64), BLUE,
           [from_group(S, "GoToLanguageSelectGroup", MAIN)], "settings_language_button"),
    button("Credits Button", centred(LEFT, ROWS[1], 440, 64), BLUE,
           [from_group(S, "GoToCreditsGroup", MAIN)], "settings_credits_button"),
    button("Customer Support", centred(LEFT, ROWS[2], 440, 64), BLUE,
           [from_group(S, "GoToContactsGroup", MAIN)], "settings_support_button", oref=SUPPORT),
    button("Contact Button", centred(LEFT, ROWS[2], 440, 64), BLUE,
           [from_group(S, "GoToContactsGroup", MAIN)], "settings_contact_button", oref=CONTACT_BUTTON),
    button("Star Button", centred(LEFT, ROWS[3], 440, 64), BLUE,
           [from_group(S, "GoToStarGroup", MAIN)], "settings_rate_button", oref=STAR_BUTTON),
    button("Reset Progress Button", centred(LEFT, ROWS[4], 440, 64), rgba(0.7, 0.35, 0.3),
           [from_group(S, "GoToConfirmResetProgress", MAIN)], "settings_reset_button"),
    button("Close", centred(LEFT, ROWS[5], 440, 64), rgba(0.5, 0.5, 0.5), [call(S, "FadeOutMenu")],
           "settings_close_button"),
    # The games network's sign-in: the status label over its buttons.
    label("gplus_status_out", 32, "Sign-in Status", centred(RIGHT, ROWS[0], 440, 64), game_text_ref=SIGN_IN_TEXT),
    button("Sign In Button", centred(RIGHT, ROWS[1], 440, 64), rgba(0.25, 0.55, 0.35), [call(S, "GooglePlaySignIn")],
           "settings_sign_in_button", oref=SIGN_IN),
    button("Achievements Button", centred(RIGHT, ROWS[1], 440, 64), rgba(0.25, 0.55, 0.35),
           [call(S, "GooglePlayShowAchievements")], "settings_achievements_button", oref=ACHIEVEMENTS, active=False),
    button("Sign Out Button", centred(RIGHT, ROWS[1], 440, 64), rgba(0.25, 0.55, 0.35), [call(S, "GooglePlaySignOut")],
           "settings_sign_out_button", oref=SIGN_OUT, active=False),
    # Touch screens get a hint, pointer screens the graphics drop-downs.
    {"ref": MOBILE, "name": "Mobile Settings", "components": [stretch()], "children": [
        label("settings_touch_hint", 30, "Touch Hint", centred(RIGHT, (ROWS[2] + ROWS[4]) / 2, 440, 200))]},
    {"ref": PC, "name": "PC Settings", "components": [stretch()], "children": [
        label("settings_resolution", 30, "Resolution Label", centred(RIGHT, ROWS[2], 440, 64)),
        dropdown("Resolution Dropdown", ROWS[3], ref(), ref(), ref(), RESOLUTION),
        label("settings_antialiasing", 30, "Anti-aliasing Label", centred(RIGHT, ROWS[4], 440, 64)),
        dropdown("Anti-aliasing Dropdown", ROWS[5], ref(), ref(), ref(), AA)]},
    # The social links and the merchandise link are not offered: the screen hides them at its start.
    {"ref": SOCIAL, "name": "Social Panel", "components": [centred(0, -300, 1000, 20)]},
    button("Merchandise Button", centred(RIGHT, ROWS[5], 440, 64), BLUE,
           [call(S, "GoToURL", "String", stringArgument="https://example.com/shop")], "settings_merch_button",
           oref=MERCH),
], active=True, alpha=1)

credits_panel = panel("Credits", CREDITS, [
    title("settings_credits_button"),
    panel("CreditsPage1", PAGE1, [
        label("settings_credits_page1", 36, "Page Text", centred(0, 60, 900, 160)),
        button("Next", centred(0, ROWS[4], 440, 64), BLUE, [call(S, "GoToCreditsSecondPage")], "settings_next_button")]),
    panel("CreditsPage2", PAGE2, [
        label("settings_credits_page2", 36, "Page Text", centred(0, 60, 900, 160)),
        button("Next", centred(0, ROWS[4], 440, 64), BLUE, [call(S, "GoToCreditsThirdPage")], "settings_next_button")]),
    panel("CreditsPage3", PAGE3, [
        label("settings_credits_page3", 36, "Page Text", centred(0, 60, 900, 160)),
        button("Website", centred(LEFT, ROWS[4], 440, 64), BLUE,
               [call(S, "GoToURL", "String", stringArgument="https://example.com/sample-game")],
               "settings_website_button", oref=CREDITS_WEBSITE),
        button("Social", centred(RIGHT, ROWS[4], 440, 64), BLUE,
               [call(S, "GoToURL", "String", stringArgument="https://example.com/social")],
               "settings_social_button", oref=CREDITS_SOCIAL)]),
    back(S, "GoToSettingsPanel", CREDITS, x=0),
])
# The pages are boxes of their own inside the credits box: they need no box of their own.
for page in credits_panel["children"][0]["children"][1:4]:
    page["children"] = page["children"][0]["children"]

contacts_panel = panel("Contacts", CONTACTS, [
    title("settings_support_button"),
    label("settings_contact_text", 36, "Contact Text", centred(0, 40, 900, 200)),
    back(S, "GoToSettingsPanel", CONTACTS, x=0)])

star_panel = panel("Star", STAR, [
    title("settings_rate_button"),
    label("settings_star_text", 36, "Star Text", centred(0, 40, 900, 200)),
    back(S, "GoToSettingsPanel", STAR, x=0)])

reset_panel = panel("ResetConfirm", RESET, [
    title("settings_reset_button"),
    label("settings_reset_confirm", 40, "Question", centred(0, 40, 900, 200)),
    button("Reset", centred(LEFT, ROWS[4], 440, 64), rgba(0.7, 0.35, 0.3), [call(S, "ResetProgress")],
           "settings_reset_yes"),
    button("Cancel", centred(RIGHT, ROWS[4], 440, 64), rgba(0.5, 0.5, 0.5),
           [from_group(S, "GoToSettingsPanel", RESET)], "settings_cancel")])

# The language panel makes its buttons under the list, one per supported language with a table, in order.
language_panel = panel("LanguagePanel", LANGUAGE, [
    title("settings_language_button"),
    {"ref": ref(), "name": "Language List", "components": [
        centred(0, 10, 640, 320),
        {"type": "engine.VerticalLayoutGroup", "fields": {
            "childAlignment": "UpperCenter", "spacing": 12, "childForceExpandWidth": False,
            "childForceExpandHeight": False, "childControlWidth": False, "childControlHeight": False}},
        {"type": "LanguageSelectionPanel", "fields": {"textPrefab": {"ref": TEMPLATE}}}],
     "children": [{"ref": TEMPLATE, "name": "Language Button Template", "active": False, "components": [
         centred(0, 0, 640, 68), {"type": "engine.Image", "fields": {"color": BLUE}}, {"type": "engine.Button"}],
         "children": [{"ref": ref(), "name": "Label", "components": [stretch(), text_component(34)]}]}]},
    back(S, "GoToGameSettingsGroup", LANGUAGE, x=0)])

settings_logic = {"type": "SettingsCanvasLogic", "ref": S, "fields": {
    "defaultFadeFromCanvas": {"ref": LEVEL_SELECT}, "menuGroup": {"ref": SETTINGS_GROUP},
    "darkBGGroup": {"ref": SETTINGS_DARK}, "crossFadeTime": 1.0,
    "settingsMenuGroup": {"ref": MAIN}, "creditsGroup": {"ref": CREDITS}, "creditsBrasketGroup": {"ref": PAGE1},
    "creditsThanksGroup": {"ref": PAGE2}, "creditsSocialLinksGroup": {"ref": PAGE3},
    "contactsGroup": {"ref": CONTACTS}, "starGroup": {"ref": STAR}, "confirmResetProgressGroup": {"ref": RESET},
    "langaugeSelectGroup": {"ref": LANGUAGE}, "mobileSettings": {"ref": MOBILE}, "pcSettings": {"ref": PC},
    "resolutionDropdown": {"ref": RESOLUTION}, "antiAliasingDropdown": {"ref": AA},
    "socialPanel": {"ref": SOCIAL}, "merchButton": {"ref": MERCH}, "contactBtton": {"ref": CONTACT_BUTTON},
    "starButton": {"ref": STAR_BUTTON}, "googlePlaySignInButton": {"ref": SIGN_IN},
    "googlePlaySignOutButton": {"ref": SIGN_OUT}, "googlePlayAchievementsButton": {"ref": ACHIEVEMENTS},
    "googlePlaySignInText": {"ref": SIGN_IN_TEXT}, "creditsSocial": {"ref": CREDITS_SOCIAL},
    "creditsWebsite": {"ref": CREDITS_WEBSITE}, "customerSupport": {"ref": SUPPORT}}}
settings = screen("Settings", [settings_logic], SETTINGS_GROUP,
                  SETTINGS_DARK, [main_panel, credits_panel, contacts_panel, star_panel, reset_panel, language_panel],
                  SETTINGS)

# ---- The special chapter's screen: it tells of the chapter and leads to its story scene ----
KVR = ref(); KVR_GROUP = ref(); KVR_DARK = ref(); KVR_LOGIC = ref(); KVR_LOADER = ref(); KVR_ANALYTICS = ref()
KVR_BOX = ref()
kvr_screen = screen("SpecialChapter", [
    {"type": "KVRCanvasLogic", "ref": KVR_LOGIC, "fields": {
        "defaultFadeFromCanvas": {"ref": LEVEL_SELECT}, "menuGroup": {"ref": KVR_GROUP},
        "darkBGGroup": {"ref": KVR_DARK}, "crossFadeTime": 1.0}},
    {"type": "KVRSceneLoaderController", "ref": KVR_LOADER, "fields": {"sceneList": {"asset": "Levels/KVRStory"}}},
    {"type": "KVRButtonAnalytics", "ref": KVR_ANALYTICS}], KVR_GROUP, KVR_DARK, [
    {"ref": KVR_BOX, "name": "Box", "components": [
        centred(0, 0, *PANEL), {"type": "engine.Image", "fields": {"color": rgba(0.12, 0.2, 0.16, 1)}}],
     "children": [
        label("KVR_ChapterTitle", 48, "Title", centred(0, 240, 900, 80), color=rgba(1, 0.9, 0.6)),
        label("kvr_screen_text", 36, "Chapter Text", centred(0, 60, 900, 200)),
        button("Enter Chapter", centred(LEFT, ROWS[4], 440, 64), rgba(0.3, 0.55, 0.4),
               [call(KVR_ANALYTICS, "SendOpenContentEvent"), call(KVR_LOADER, "LoadSceneList")], "kvr_enter_button"),
        button("Close", centred(RIGHT, ROWS[4], 440, 64), rgba(0.5, 0.5, 0.5), [call(KVR_LOGIC, "FadeOutMenu")],
               "settings_close_button")]}], KVR)

# ---- The main menu's buttons for the two screens ----
menu_buttons = [
    button("Settings Button", rect(0.5, 0, 0.5, 0, 0, 360, 460, 110), BLUE,
           [call(S, "FadeInMenu", "Bool", boolArgument=True)], "settings_title"),
    button("Special Chapter Button", rect(0.5, 0, 0.5, 0, 0, 500, 460, 110), rgba(0.3, 0.55, 0.4),
           [call(KVR_LOGIC, "FadeInMenu", "Bool", boolArgument=True)], "KVR_ChapterTitle"),
]


def mine(o):
    return FIRST <= o.get("ref", 0) <= LAST


scene = json.load(open(SCENE))
canvas = find(scene["objects"], CANVAS)
safe = find(scene["objects"], SAFE_AREA)
safe["children"] = [o for o in safe.get("children", []) if not mine(o)] + menu_buttons
kids = [o for o in canvas["children"] if not mine(o)]
at = next(i for i, o in enumerate(kids) if o.get("ref") == BLOCKER)  # the blocker stays last, over the screens
canvas["children"] = kids[:at] + [settings, kvr_screen] + kids[at:]
with open(SCENE + ".tmp", "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")
os.replace(SCENE + ".tmp", SCENE)
