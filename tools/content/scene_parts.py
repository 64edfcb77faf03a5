"""The pieces the scene generators in this folder share: reference counters, colours, UI rectangles, a
canvas, the sample's game-flow service and the writing of scene files to content/scenes. Import it from
a generator here (`from scene_parts import rect, full`); it writes nothing itself."""

import json
import os

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes")

# The sample's level map, with the level sequences off: every scene that plays alone carries it.
MAP = {"type": "GameFlowService",
       "fields": {"levelMap": {"asset": "Levels/SampleLevelMap"}, "enableStartSequence": False,
                  "enableEndSequence": False}}


class RefCounter:
    """Hands out object references one after another from first + 1; past last (when given) it stops the
    generator, so that a layout never spills into a colleague's range."""

    def __init__(self, first, last=None):
        self.current = first
        self.last = last

    def __call__(self):
        self.current += 1
        assert self.last is None or self.current <= self.last
        return self.current


def rgba(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


def anchored(ax0, ay0, ax1, ay1, px, py, w, h, pivot=(0.5, 0.5)):
    """A rectangle between anchors (ax0, ay0) and (ax1, ay1), at (px, py) from them, w x h beyond them."""
    return {"type": "engine.RectTransform",
            "fields": {"anchorMin": {"x": ax0, "y": ay0}, "anchorMax": {"x": ax1, "y": ay1},
                       "pivot": {"x": pivot[0], "y": pivot[1]}, "anchoredPosition": {"x": px, "y": py},
                       "sizeDelta": {"x": w, "y": h}}}


def rect(x, y, w, h):
    """A rectangle centred at (x, y) from the canvas's centre, in reference pixels."""
    return anchored(0.5, 0.5, 0.5, 0.5, x, y, w, h)


def full():
    """A rectangle that fills its parent."""
    return {"type": "engine.RectTransform",
            "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                       "sizeDelta": {"x": 0, "y": 0}}}


def canvas(ref, name, children, extra=()):
    """A screen-space canvas that scales with a 1080 x 1920 portrait reference screen."""
    return {"ref": ref, "name": name, "components": [
        {"type": "engine.Canvas"},
        {"type": "engine.CanvasScaler",
         "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": {"x": 1080, "y": 1920},
                    "matchWidthOrHeight": 0.5}},
        *extra], "children": children}


def find(objs, ref):
    """The object numbered ref among objs or anywhere below them; None when there is none."""
    for o in objs:
        if o.get("ref") == ref:
            return o
        hit = find(o.get("children", []), ref)
        if hit:
            return hit
    return None


def write_scenes(scenes):
    """Writes each (name, scene) to content/scenes/<name>.json, whole to a temporary name first and then
    renamed into place."""
    for name, scene in scenes:
        path = os.path.join(SCENES, f"{name}.json")
        with open(path + ".tmp", "w", encoding="utf-8") as out:
            json.dump(scene, out, indent=1, ensure_ascii=False)
            out.write("\n")
        os.replace(path + ".tmp", path)
