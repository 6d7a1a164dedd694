#!/usr/bin/env python3
"""Builds assets/scenes/main.json, the default game scene.

The scene is written as code so its patterns stay readable and consistent:
the camera shows y -7..7 (orthographic size 7) and x about -3.9..3.9 (9:16);
each obstacle group is parked with its lowest piece just above the top edge,
and its recycling bound lets its highest piece leave the bottom edge first.
After changing this file run it, then `fingerfall capture assets/scenes/main.json`
to store every group's start placement in its Reset component.
"""

import json
import math
import os

ENEMY_LAYER = 8
# Side walls run this far out, past the picture's edge at x = 3.9375 (7 × 9/16):
# no strip beside them is ever safe, whatever the screen.
WALL_REACH = 4.4
# The most a group's layout moves sideways (GroupVariant offsets below).
MAX_LAYOUT_SHIFT = 2.0

# Colours of the art direction: a deep night background, hot coral obstacles
# with a darker rim, a cyan finger, warm yellow highlights.
NIGHT = [0.06, 0.07, 0.14, 1]
GRID = [0.16, 0.18, 0.32, 1]
DANGER = [1.0, 0.33, 0.36, 1]
DANGER_RIM = [0.55, 0.08, 0.16, 1]
SPIN = [1.0, 0.55, 0.2, 1]
SHADOW = [0.0, 0.0, 0.0, 0.35]
FINGER = [0.35, 0.95, 1.0, 1]
GOLD = [1.0, 0.86, 0.3, 1]
WHITE = [1, 1, 1, 1]
PANEL = [0.1, 0.11, 0.22, 0.94]
ACCENT = [0.3, 0.85, 0.55, 1]
MUTED = [0.72, 0.76, 0.9, 1]  # labels: quieter than white, still 4.5:1 on the night
INK = NIGHT                   # text on the bright buttons (white on mint is unreadable)


def prim(kind, center=(0, 0), size=(1, 1), color=WHITE, rotation=0, radius=None, points=None):
    p = {"kind": kind, "center": list(center), "size": list(size), "color": color}
    if rotation:
        p["rotation"] = rotation
    if radius is not None:
        p["radius"] = radius
    if points is not None:
        p["points"] = [list(q) for q in points]
    return p


def star_points(n, outer, inner):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / n
        pts.append((round(r * math.cos(a), 4), round(r * math.sin(a), 4)))
    return pts


DIM = [1, 1, 1, 0.45]
PANEL_SOLID = [0.2, 0.21, 0.31, 1]  # what a round icon button's face looks like on the night


def gear_points(teeth, outer, root):
    """A cog outline with square-ish teeth, seen whole from its middle."""
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        for da, r in ((-0.24, root), (-0.15, outer), (0.15, outer), (0.24, root)):
            pts.append((round(r * math.cos(a + da), 4), round(r * math.sin(a + da), 4)))
    return pts


def arc(radius, degrees, centre=(0, 0), steps=6):
    """Points along an arc around +x, for a line primitive."""
    half = math.radians(degrees) / 2
    return [(round(centre[0] + radius * math.cos(-half + 2 * half * i / steps), 4),
             round(centre[1] + radius * math.sin(-half + 2 * half * i / steps), 4)) for i in range(steps + 1)]


def speaker(color):
    return [prim("rect", center=(-0.3, 0), size=(0.16, 0.26), color=color),
            prim("polygon", color=color, points=[(-0.24, -0.13), (-0.24, 0.13), (0.04, 0.34), (0.04, -0.34)])]


def waves(color):
    return [prim("line", color=color, radius=0.07, points=arc(0.2, 80, (0.04, 0))),
            prim("line", color=color, radius=0.07, points=arc(0.38, 90, (0.04, 0)))]


def phone(color):
    return [prim("roundedRect", size=(0.36, 0.62), color=color, radius=0.08),
            prim("rect", center=(0, 0.02), size=(0.24, 0.42), color=PANEL_SOLID),
            prim("circle", center=(0, -0.24), size=(0.06, 0.06), color=PANEL_SOLID)]


def buzz(color):
    zig = [(0, -0.22), (-0.06, -0.11), (0, 0), (-0.06, 0.11), (0, 0.22)]
    return [prim("line", color=color, radius=0.05, points=[(x - 0.3, y) for x, y in zig]),
            prim("line", color=color, radius=0.05, points=[(0.3 - x, y) for x, y in zig])]


SPRITES = {
    "bar": [prim("roundedRect", size=(1, 1), color=DANGER_RIM, radius=0.2),
            prim("roundedRect", size=(0.9, 0.7), color=DANGER, radius=0.18)],
    "spike": [prim("polygon", color=DANGER_RIM, points=[(0, 0.5), (0.5, -0.5), (-0.5, -0.5)]),
              prim("polygon", color=DANGER, points=[(0, 0.36), (0.36, -0.42), (-0.36, -0.42)])],
    "saw": [prim("circle", size=(1, 1), color=DANGER_RIM)] +
           [prim("polygon", color=SPIN, points=star_points(8, 0.5, 0.32))] +
           [prim("circle", size=(0.3, 0.3), color=DANGER_RIM)],
    "orb": [prim("glow", size=(1.6, 1.6), color=[1, 0.3, 0.3, 0.5]),
            prim("circle", size=(1, 1), color=DANGER),
            prim("circle", center=(-0.15, 0.15), size=(0.3, 0.3), color=[1, 0.75, 0.75, 1])],
    "shadow": [prim("circle", size=(1, 1), color=SHADOW)],
    "floor": [prim("rect", center=(0, 0), size=(1, 1), color=NIGHT)] +
             [prim("line", color=GRID, radius=0.004, points=[(-0.5, y / 8 - 0.5), (0.5, y / 8 - 0.5)])
              for y in range(8)] +
             [prim("line", color=GRID, radius=0.008, points=[(x / 4 - 0.5, -0.5), (x / 4 - 0.5, 0.5)])
              for x in range(1, 4)],
    "cameraIcon": [prim("roundedRect", center=(0, -0.05), size=(0.8, 0.56), color=WHITE, radius=0.1),
                   prim("rect", center=(0, 0.27), size=(0.3, 0.14), color=WHITE),
                   prim("circle", center=(0, -0.05), size=(0.34, 0.34), color=PANEL),
                   prim("circle", center=(0, -0.05), size=(0.2, 0.2), color=WHITE)],
    "shareIcon": [prim("line", color=WHITE, radius=0.07, points=[(-0.25, 0), (0.25, 0.28)]),
                  prim("line", color=WHITE, radius=0.07, points=[(-0.25, 0), (0.25, -0.28)]),
                  prim("circle", center=(-0.25, 0), size=(0.26, 0.26), color=WHITE),
                  prim("circle", center=(0.25, 0.28), size=(0.26, 0.26), color=WHITE),
                  prim("circle", center=(0.25, -0.28), size=(0.26, 0.26), color=WHITE)],
    "finishLine": [prim("rect", center=(x / 10 - 0.45, 0), size=(0.1, 1),
                        color=WHITE if x % 2 == 0 else [0.1, 0.1, 0.1, 1]) for x in range(10)],
    "finger": [prim("glow", size=(1.8, 1.8), color=[0.35, 0.95, 1, 0.45]),
               prim("circle", size=(1, 1), color=FINGER),
               prim("ring", size=(1, 1), color=WHITE, radius=0.12)],
    "dot": [prim("glow", size=(1, 1), color=WHITE)],
    "star": [prim("polygon", color=GOLD, points=star_points(5, 0.5, 0.22))],
    "splat": [prim("circle", size=(1, 1), color=[0.8, 0.05, 0.1, 0.9]),
              prim("circle", center=(0.45, 0.2), size=(0.35, 0.35), color=[0.8, 0.05, 0.1, 0.9]),
              prim("circle", center=(-0.4, -0.3), size=(0.3, 0.3), color=[0.8, 0.05, 0.1, 0.9])],
    "panel": [prim("roundedRect", size=(1, 1), color=PANEL, radius=0.08)],
    "button": [prim("roundedRect", size=(1, 1), color=[1, 1, 1, 1], radius=0.3)],
    "round": [prim("circle", size=(1, 1), color=[1, 1, 1, 1])],
    "heart": [prim("circle", center=(-0.22, 0.15), size=(0.52, 0.52), color=DANGER),
              prim("circle", center=(0.22, 0.15), size=(0.52, 0.52), color=DANGER),
              prim("polygon", color=DANGER, points=[(-0.47, 0.05), (0.47, 0.05), (0, -0.5)])],
    "face": [prim("circle", size=(1, 1), color=GOLD),
             prim("circle", center=(-0.18, 0.12), size=(0.14, 0.2), color=[0.15, 0.1, 0.1, 1]),
             prim("circle", center=(0.18, 0.12), size=(0.14, 0.2), color=[0.15, 0.1, 0.1, 1]),
             prim("line", color=[0.15, 0.1, 0.1, 1], radius=0.05,
                  points=[(-0.2, -0.15), (0, -0.25), (0.2, -0.15)])],
    "mouth": [prim("roundedRect", size=(1, 1), color=[0.35, 0.05, 0.08, 1], radius=0.45)],
    "hand": [prim("ring", size=(1, 1), color=FINGER, radius=0.08),
             prim("circle", size=(0.45, 0.45), color=[0.35, 0.95, 1, 0.6])],
    "musicOn": [prim("circle", center=(-0.14, -0.22), size=(0.3, 0.24), color=WHITE),
                prim("circle", center=(0.22, -0.14), size=(0.3, 0.24), color=WHITE),
                prim("line", color=WHITE, radius=0.08, points=[(0.0, -0.2), (0.0, 0.33)]),
                prim("line", color=WHITE, radius=0.08, points=[(0.36, -0.12), (0.36, 0.41)]),
                prim("line", color=WHITE, radius=0.1, points=[(0.0, 0.3), (0.36, 0.38)])],
    "musicOff": [prim("circle", center=(-0.14, -0.22), size=(0.3, 0.24), color=DIM),
                 prim("circle", center=(0.22, -0.14), size=(0.3, 0.24), color=DIM),
                 prim("line", color=DIM, radius=0.08, points=[(0.0, -0.2), (0.0, 0.33)]),
                 prim("line", color=DIM, radius=0.08, points=[(0.36, -0.12), (0.36, 0.41)]),
                 prim("line", color=DIM, radius=0.1, points=[(0.0, 0.3), (0.36, 0.38)]),
                 prim("line", color=DANGER, radius=0.08, points=[(-0.36, -0.36), (0.36, 0.36)])],
    "sfxOn": speaker(WHITE) + waves(WHITE),
    "sfxOff": speaker(DIM) +
              [prim("line", color=DANGER, radius=0.07, points=[(0.12, -0.16), (0.42, 0.16)]),
               prim("line", color=DANGER, radius=0.07, points=[(0.12, 0.16), (0.42, -0.16)])],
    "vibrateOn": phone(WHITE) + buzz(WHITE),
    "vibrateOff": phone(DIM) + [prim("line", color=DANGER, radius=0.08, points=[(-0.36, -0.36), (0.36, 0.36)])],
    "gear": [prim("polygon", color=WHITE, points=gear_points(8, 0.5, 0.36)),
             prim("circle", size=(0.34, 0.34), color=PANEL_SOLID)],
    "flash": [prim("rect", size=(1, 1), color=[1, 0.1, 0.15, 0.35])],
    "badge": [prim("glow", size=(1.1, 1.6), color=[1, 0.75, 0.2, 0.45]),
              prim("roundedRect", size=(1, 0.72), color=[0.32, 0.24, 0.08, 0.92], radius=0.36)],
    "streaks": [prim("line", color=[1, 0.86, 0.3, 0.5], radius=0.025, points=[(x0, y), (x0 + 0.16, y)])
                for x0, y in ((-0.5, 0.3), (-0.46, -0.1), (-0.5, -0.35), (0.34, 0.25), (0.3, -0.05), (0.34, -0.32))],
}


def obj(name, tag=None, pos=(0, 0), rot=0, scale=None, active=True, components=(), children=(), layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    o["position"] = [pos[0], pos[1], 0]
    if rot:
        o["rotation"] = [0, 0, rot]
    if scale is not None:
        o["scale"] = [scale[0], scale[1], 1]
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def sprite(name, order=0, color=WHITE):
    return comp("SpriteRenderer", sprite=name, sortingOrder=order, color=color)


# Obstacle pieces: every piece carries a collider on the enemy layer and the "Enemy" tag.
def bar(name, x, y, w, h=0.6, **extra):
    return obj(name, "Enemy", (x, y), scale=(w, h), layer=ENEMY_LAYER,
               components=[sprite("bar", 2), comp("BoxCollider2D", size=[1, 1])] + extra.get("more", []),
               children=extra.get("children", ()))


def wall(name, inner, side, y, h=0.6):
    """A bar from x = inner out past the side edge (side -1 left, 1 right), far
    enough to stay past WALL_REACH however its group's layout is shifted."""
    outer = side * (WALL_REACH + MAX_LAYOUT_SHIFT)
    return bar(name, round((inner + outer) / 2, 4), y, round(abs(outer - inner), 4), h)


def gap_wall(name, y, gap_x, gap_w=2.4, h=0.6):
    """A wall across the screen with one gap centred on gap_x."""
    return [wall(name + "L", gap_x - gap_w / 2, -1, y, h), wall(name + "R", gap_x + gap_w / 2, 1, y, h)]


def spike(name, x, y, size=0.8, rot=0):
    return obj(name, "Enemy", (x, y), rot=rot, scale=(size, size), layer=ENEMY_LAYER,
               components=[sprite("spike", 2),
                           comp("PolygonCollider2D", points=[[0, 0.5], [0.5, -0.5], [-0.5, -0.5]])])


def saw(name, x, y, size=1.0, speed=1.2, direction=-1):
    return obj(name, "Enemy", (x, y), scale=(size, size), layer=ENEMY_LAYER,
               components=[sprite("saw", 3), comp("CircleCollider2D", radius=0.45),
                           comp("Enemy1", m_rotateSpeed=speed, m_direction=direction)])


def spinner(name, x, y, length, speed=0.6, direction=-1):
    return obj(name, "Enemy", (x, y), scale=(length, 0.45), layer=ENEMY_LAYER,
               components=[sprite("bar", 2), comp("BoxCollider2D", size=[1, 1]),
                           comp("Enemy1", m_rotateSpeed=speed, m_direction=direction)])


def orb(name, x, y, size, centre_path, rate, shadow_of=None):
    fields = {"m_rotateSpeed": 0.5, "m_direction": 1, "rotatingAroundAnObject": True,
              "target": centre_path, "speedRotateAroundAnObject": rate}
    return obj(name, "Enemy", (x, y), scale=(size, size), layer=ENEMY_LAYER,
               components=[sprite("orb", 3), comp("CircleCollider2D", radius=0.5), comp("Enemy1", **fields)])


def shadow(name, entity_path, size):
    return obj(name, pos=(0, 0), scale=(size, size),
               components=[sprite("shadow", 1),
                           comp("Enemy1", m_rotateSpeed=0, isShadow=True, entity=entity_path)])


def slide_clip(name, amplitude, length):
    k = [[0, -amplitude, 0, 0], [length / 2, amplitude, 0, 0], [length, -amplitude, 0, 0]]
    return {"name": name, "length": length, "wrapMode": 1,
            "bindings": [{"path": "", "property": 0, "curve": {"keys": k}}]}


PARK = {1: 8.5, 2: 8.5, 3: 8.5, 4: 9, 5: 9, 7: 9, 6: 13, 9: 13, 10: 13, 8: 11.5}
# Where each group's pieces may sit (local y of their centres): from just above
# the top edge while parked, so a group shows the moment it is let go, up to
# the height that has left the bottom edge when the group is recycled. Filling
# the whole window keeps the screen busy between two spawns.
WINDOW = {1: (-1.1, 1.3), 2: (-1.1, 1.3), 3: (-1.1, 6.3), 4: (-1.6, 2.3), 5: (-1.6, 2.3),
          7: (-1.6, 2.3), 6: (-5.6, 6.3), 9: (-5.6, 6.3), 10: (-5.6, 6.3), 8: (-4.1, 4.3)}
def group(n, copy, pieces, anim=None, offsets=None):
    """A group object parked at its height with a Reset that disables it on reset.
    With offsets, its pieces sit in a layout that takes one of them each time it comes on."""
    name = "Group%d_%s" % (n, "ab"[copy])
    comps = [comp("Reset", IsDisableOnReset=True), comp("RunDown")]
    if anim:
        comps.append(comp("Animation", clips=[anim], defaultClip=anim["name"], playAutomatically=True))
    for piece in pieces:
        low, high = WINDOW[n]
        assert low <= piece["position"][1] <= high, "%s/%s outside its window" % (name, piece["name"])
    if offsets:
        assert max(abs(o) for o in offsets) <= MAX_LAYOUT_SHIFT, name + ": a shift past the walls' reach"
        pieces = [obj("Layout", components=[comp("GroupVariant", Offsets=offsets)], children=pieces)]
    return obj(name, "Group%d" % n, (0, PARK[n]), components=comps, children=pieces)


def groups():
    out = []
    for copy in (0, 1):
        flip = -1 if copy else 1  # the second copy mirrors the first
        p = "World/Groups/Group%d_" + "ab"[copy]
        out += [
            # 1 (always the first of a run): one wall, a wide gap that moves from run to run.
            group(1, copy, gap_wall("Gate", 0.1, flip * 0.6, 2.8), offsets=[-2.0, -1.0, 0.0, 1.0]),
            # 2 (second): a gentle slalom, right then left.
            group(2, copy, [wall("Low", flip * 0.6, -flip, -0.9), wall("High", flip * -0.6, flip, 1.1)],
                  offsets=[-0.8, 0.0, 0.8]),
            # 3 (third): a zig-zag of three walls.
            group(3, copy, gap_wall("A", -0.8, flip * 1.4, 2.6) + gap_wall("B", 2.6, flip * -1.4, 2.6) +
                  gap_wall("C", 6.0, flip * 1.4, 2.6), offsets=[-0.6, 0.0, 0.6]),
            # 4: a windmill.
            group(4, copy, [spinner("Blade", 0, 0.2, 4.2, 0.45, -flip)]),
            # 5: two saws and a spike row.
            group(5, copy, [saw("SawL", -2.2, 0.6, 1.2), saw("SawR", 2.2, 0.6, 1.2, 1.2, 1),
                            spike("S1", -0.4, -1.2, 0.7), spike("S2", 0.4, -1.2, 0.7)],
                  offsets=[-0.5, 0.0, 0.5]),
            # 6: orbs circling a centre, with their shadows, between two gates: in by the
            # side the orbs never reach, out by the other, across above them.
            group(6, copy, gap_wall("Low", -5.0, flip * 2.9, 2.2) +
                  [obj("Centre", pos=(0, 0)),
                   orb("OrbA", 0, 2.2, 0.9, (p % 6) + "/Centre", 70 * flip),
                   orb("OrbB", 0, -2.2, 0.9, (p % 6) + "/Centre", 70 * flip),
                   shadow("ShadowA", (p % 6) + "/OrbA", 0.9),
                   shadow("ShadowB", (p % 6) + "/OrbB", 0.9),
                   wall("Gate", flip * 0.9, flip, 4.8)]),
            # 7: a spike, then a sliding block (its speed follows the level).
            group(7, copy, [spike("Spike", 0, -1.2, 0.7), bar("Slider", 0, 0.9, 2.6, 0.8)],
                  anim=slide_clip("slide", 1.6, 2.0)),
            # 8: a spike diamond around a saw, through a narrowing.
            group(8, copy, gap_wall("In", -3.6, 0, 4.6) +
                  [saw("Core", 0, 0, 1.1), spike("N", 0, 2.2, 0.8), spike("S", 0, -2.2, 0.8, 180),
                   spike("E", 2.2, 0, 0.8, -90), spike("W", -2.2, 0, 0.8, 90)] +
                  gap_wall("Out", 3.8, 0, 4.6)),
            # 9: a wall, then a column of saws with a side wall.
            group(9, copy, gap_wall("Gate", -4.8, flip * 1.2) +
                  [saw("Saw1", flip * -1.6, -1.2, 1.0), saw("Saw2", flip * 1.6, 1.8, 1.0, 1.2, 1),
                   saw("Saw3", flip * -1.6, 4.8, 1.0), wall("Wall", flip * 1.5, flip, 4.8)],
                  offsets=[-0.4, 0.0, 0.4]),
            # 10: four staggered walls.
            group(10, copy, gap_wall("W1", -5.0, flip * -1.4) + gap_wall("W2", -1.5, flip * 1.4) +
                  gap_wall("W3", 2.0, flip * -1.4) + gap_wall("W4", 5.5, flip * 1.4), offsets=[-0.6, 0.0, 0.6]),
        ]
    return out


def ui_rect(anchor_min, anchor_max, size=(0, 0), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
                sizeDelta=list(size), pivot=list(pivot))


def ui(name, anchor, pos, size, components=(), children=(), active=True, stretch=False):
    rect = ui_rect((0, 0), (1, 1)) if stretch else ui_rect(anchor, anchor, size)
    return obj(name, pos=pos, active=active, components=[rect] + list(components), children=children)


def text(value, size, color=WHITE, align=4):
    return comp("Text", text=value, fontSize=size, color=color, alignment=align, raycastTarget=False)


def image(sprite_name=None, color=WHITE, raycast=True):
    c = {"color": color, "raycastTarget": raycast}
    if sprite_name:
        c["sprite"] = sprite_name
    return comp("Image", **c)


def button(name, anchor, pos, size, label, color, on_click, components=(), label_size=64, children=(),
           label_color=WHITE):
    kids = [ui("Label", (0.5, 0.5), (0, 0), size, [text(label, label_size, label_color)])] if label else []
    return ui(name, anchor, pos, size,
              [image("button", color), comp("Button", onClick=on_click)] + list(components),
              children=kids + list(children))


def icon_button(name, pos, icon_on, on_click, components=()):
    return ui(name, (0.5, 0.5), pos, (150, 150),
              [image("round", [1, 1, 1, 0.16]), comp("Button", onClick=on_click)] + list(components),
              children=[ui("Icon", (0.5, 0.5), (0, 0), (110, 110), [image(icon_on, raycast=False)])])


def settings_item(name, index, icon_on, icon_off, click_component, click_method, extra_comps):
    target = "Canvas/Settings/Menu/" + name
    curve = comp("AnimationCurveBehaviour", Type=2, Duration=0.25,
                 AnimationCurve={"keys": [[0, 0, 0, 4.5], [0.7, 1.12, 0, 0], [1, 1, 0, 0]]},
                 Origin=[0, 0, 1], Target=[1, 1, 1])
    item = icon_button(name, (0, 190 * (index + 1)), icon_on,
                       [call(target, click_component, click_method)], [curve] + extra_comps)
    item["scale"] = [0, 0, 1]
    return item


def pop_clip():
    """The speed-up cue bursts in larger than life and settles."""
    keys = [[0, 0.3, 0, 0], [0.12, 1.25, 0, 0], [0.3, 1, 0, 0], [1.7, 1, 0, 0], [2.0, 0.0, 0, 0]]
    return {"name": "pop", "length": 2.0, "wrapMode": 0,
            "bindings": [{"path": "", "property": 4, "curve": {"keys": keys}}]}


def canvas():
    sm = "Canvas/SaveMe"
    settings_items = [
        settings_item("Music", 0, "musicOn", "musicOff", "Sound", "OnClick",
                      [comp("Sound", SpriteRenderer="Canvas/Settings/Menu/Music/Icon", SoundOnSprite="musicOn",
                            SoundOffSprite="musicOff", IsSFX=False)]),
        settings_item("Effects", 1, "sfxOn", "sfxOff", "Sound", "OnSFXClick",
                      [comp("Sound", SpriteRenderer="Canvas/Settings/Menu/Effects/Icon", SoundOnSprite="sfxOn",
                            SoundOffSprite="sfxOff", IsSFX=True)]),
        settings_item("Vibration", 2, "vibrateOn", "vibrateOff", "VibrateButtonBehaviour", "OnClick",
                      [comp("VibrateButtonBehaviour", SpriteRenderer="Canvas/Settings/Menu/Vibration/Icon",
                            VibrationOnSprite="vibrateOn", VibrationOffSprite="vibrateOff")]),
    ]
    items = [{"IsHiden": True, "AnimationCurveBehaviour": "Canvas/Settings/Menu/" + n}
             for n in ("Music", "Effects", "Vibration")]
    # The first entry keeps its size through a reset: a spacer that never shrinks.
    items.insert(0, {"IsHiden": False, "AnimationCurveBehaviour": "Canvas/Settings/Menu/Gear"})
    gear_curve = comp("AnimationCurveBehaviour", Type=1, Duration=0.3,
                      AnimationCurve={"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}, Origin=[0, 0, 0], Target=[0, 0, -90])
    settings = ui("Settings", (0.5, 0), (0, 560), (150, 150), [], children=[
        ui("Menu", (0.5, 0.5), (-380, 0), (150, 150), [comp("Settings", Items=items)], children=[
            icon_button("Gear", (0, 0), "gear", [call("Canvas/Settings/Menu", "Settings", "OnClick")], [gear_curve]),
        ] + settings_items),
        icon_button("ShareShot", (380, 0), "cameraIcon", [call("Canvas/Settings/ShareShot", "NativeShare", "Share")],
                    [comp("NativeShare", subject="Fingerfall", ShareMessage="Beat my score in Fingerfall!")]),
        icon_button("ShareText", (190, 0), "shareIcon", [call("Canvas/Settings/ShareText", "Share", "OnShare")],
                    [comp("Share", subject="Fingerfall")]),
        icon_button("Rate", (0, 0), "star", [call("Canvas/Settings/Rate", "Rate", "RateUs")], [comp("Rate")]),
        icon_button("Social", (-190, 0), "heart", [call("Canvas/Settings/Social", "FacebookPage", "OnClick")],
                    [comp("FacebookPage")]),
        ui("Privacy", (0.5, 0.5), (0, -130), (420, 70),
           [image(None, [1, 1, 1, 0]), comp("Button", onClick=[call("Canvas/Settings/Privacy", "PrivacyPolicy", "Privacy_Policy")]),
            comp("PrivacyPolicy")],
           children=[ui("Label", (0.5, 0.5), (0, 0), (420, 70), [text("Privacy policy", 36, [1, 1, 1, 0.6])])]),
    ])
    heart_curve = comp("AnimationCurveBehaviour", Type=2, Duration=0.6,
                       AnimationCurve={"keys": [[0, 0, 0, 5], [0.5, 1.25, 0, 0], [1, 1, 0, 0]]},
                       Origin=[0.2, 0.2, 1], Target=[1, 1, 1])
    save_me = ui("SaveMe", (0.5, 0.5), (0, 0), (860, 900),
                 [image("panel", PANEL), comp("SaveME", HeartAnimation=sm + "/Heart", CounterText=sm + "/Heart/Counter")], active=False, children=[
                     ui("Title", (0.5, 1), (0, -110), (800, 120), [text("Keep going?", 84)]),
                     ui("Heart", (0.5, 0.5), (0, 90), (260, 240), [image("heart", raycast=False), heart_curve],
                        children=[ui("Counter", (0.5, 0.5), (0, 10), (200, 160), [text("5", 110, INK)])]),
                     ui("Hint", (0.5, 0.5), (0, -80), (800, 70), [text("Watch a short video to go on", 46, MUTED)]),
                     button("Continue", (0.5, 0), (0, 250), (640, 150), "Watch & continue", ACCENT,
                            [call(sm, "SaveME", "OnSaveClick")], label_size=56, label_color=INK),
                     button("Skip", (0.5, 0), (0, 90), (640, 110), "No thanks", [1, 1, 1, 0.15],
                            [call(sm, "SaveME", "OnSkipClick")], label_size=48),
                 ])
    face_clips = [
        {"name": "start_game_effect", "length": 0.35, "wrapMode": 0, "bindings": [
            {"path": "", "property": 4, "curve": {"keys": [[0, 1, 0, 0], [0.15, 1.3, 0, 0], [0.35, 1, 0, 0]]}}]},
        {"name": "game_over_effect", "length": 0.5, "wrapMode": 0, "bindings": [
            {"path": "", "property": 5, "curve": {"keys": [[0, 0, 0, 0], [0.1, 18, 0, 0], [0.2, -18, 0, 0],
                                                          [0.3, 12, 0, 0], [0.4, -8, 0, 0], [0.5, 0, 0, 0]]}}]},
        {"name": "face_effect", "length": 1.6, "wrapMode": 1, "bindings": [
            {"path": "", "property": 1, "curve": {"keys": [[0, -110, 0, 0], [0.8, -96, 0, 0], [1.6, -110, 0, 0]]}}]},
    ]
    return obj("Canvas", components=[comp("Canvas", referenceResolution=[1080, 1920], fitToCameraViewport=True)], children=[
        ui("InputArea", None, (0, 0), None, [image(None, [0, 0, 0, 0]), comp("FingerController")], stretch=True,
           active=False),
        ui("Hurt", None, (0, 0), None, [image("flash", raycast=False)], stretch=True, active=False),
        ui("ScoreInGame", (0.5, 1), (0, -170), (900, 200), [text("0", 150)]),
        ui("Face", (0, 1), (110, -110), (150, 150), [image("face", raycast=False),
                                                     comp("Animation", clips=face_clips)],
           children=[ui("Mouth", (0.5, 0.5), (0, -32), (56, 38), [image("mouth", raycast=False)], active=False)]),
        # The scores stand on their own: as children of the pulsing button they would bob with it.
        ui("Result", (0.5, 0.5), (0, 0), (1000, 900), [], children=[
            ui("NewBest", (0.5, 0.5), (0, 560), (1000, 200), [], active=False, children=[
                ui("Glow", (0.5, 0.5), (0, 0), (760, 230), [image("badge", raycast=False)]),
                ui("StarL", (0.5, 0.5), (-360, 0), (110, 110), [image("star", raycast=False)]),
                ui("StarR", (0.5, 0.5), (360, 0), (110, 110), [image("star", raycast=False)]),
            ]),
            ui("Title", (0.5, 0.5), (0, 560), (900, 150), [text("Fingerfall", 110)]),
            # The label rides on the score: both stay hidden until a first run has ended.
            ui("LastScore", (0.5, 0.5), (0, 310), (900, 160), [text("0", 150, GOLD)], children=[
                ui("Label", (0.5, 0.5), (0, 110), (900, 70), [text("SCORE", 48, MUTED)])]),
            ui("BestScore", (0.5, 0.5), (0, 170), (900, 90), [text("Best: 0", 64, MUTED)]),
            ui("FirstLaunch", (0.5, 0.5), (0, 360), (900, 150), [], children=[
                ui("Line1", (0.5, 0.5), (0, 30), (900, 70), [text("Hold your finger down", 52, MUTED)]),
                ui("Line2", (0.5, 0.5), (0, -40), (900, 70), [text("and dodge everything.", 52, MUTED)])]),
        ]),
        button("StartButton", (0.5, 0.5), (0, -120), (560, 170), "PLAY", ACCENT,
               [call("GameController", "UIManager", "StartGame", False)], label_size=84, label_color=INK,
               components=[comp("Scale", MaxSize=1.08, MinSize=0.96, GrowFactor=0.35, IsLoop=True,
                                StartAutomatic=True)]),
        ui("SpeedUp", (0.5, 0.5), (0, 420), (1000, 260), [comp("Animation", clips=[pop_clip()],
                                                              defaultClip="pop", playAutomatically=True)],
           active=False, children=[
               ui("Streaks", (0.5, 0.5), (0, 0), (1000, 260), [image("streaks", raycast=False)]),
               ui("Label", (0.5, 0.5), (0, 20), (1000, 180), [text("Faster!", 150, GOLD)]),
               ui("Sub", (0.5, 0.5), (0, -90), (1000, 70), [text("Speed up", 60, WHITE)]),
           ]),
        # The ring pulses; its label below stays still and reads on the field, not on the ring.
        ui("FingerHint", (0.5, 0), (0, 520), (460, 460), [], active=False, children=[
            ui("Ring", (0.5, 0.5), (0, 0), (460, 460), [image("hand", raycast=False),
                                                       comp("Scale", MaxSize=1.1, MinSize=0.9, GrowFactor=0.5,
                                                            IsLoop=True, StartAutomatic=True)]),
            ui("Label", (0.5, 0), (0, -60), (800, 90), [text("Hold here", 60)]),
        ]),
        settings,
        save_me,
    ])


def world():
    finger = obj("FingerMarker", pos=(0, -6.1), scale=(0.55, 0.55), components=[
        sprite("finger", 10),
        comp("PlayerControl", m_fingerEffect="World/FingerMarker/Trail", LayerMask=[ENEMY_LAYER]),
    ], children=[
        obj("Trail", components=[comp("ParticleSystem", rateOverDistance=24, rateOverTime=8, startSpeed=0.4,
                                      lifetime=0.4, startSize=0.7, endSize=0.1,
                                      startColor=[0.45, 1, 1, 0.9], endColor=[0.25, 0.4, 1, 0],
                                      sortingOrder=9, maxParticles=64)]),
    ])
    stars = [obj("Star%d" % i, pos=(0, 0), scale=(0.35, 0.35), components=[
        sprite("star", 12), comp("Rigidbody2D", gravityScale=0.6), comp("StarScript")]) for i in range(6)]
    effect = obj("MilestoneEffect", pos=(0, 2), active=False, components=[
        comp("ParticleSystem", burst=40, lifetime=0.9, startSpeed=4, startSize=0.3, endSize=0,
             startColor=GOLD, endColor=[1, 0.5, 0.2, 0], sortingOrder=11, maxParticles=64, playOnAwake=True),
        comp("AudioSource", clip="milestone", playOnAwake=True),
    ], children=stars)
    blood = obj("Blood", pos=(0, 0), active=False, components=[
        sprite("splat", 8), comp("ParticleSystem", burst=36, lifetime=0.7, startSpeed=3.5, startSize=0.28,
                                 endSize=0.05, startColor=[0.9, 0.05, 0.1, 1], endColor=[0.4, 0, 0, 0],
                                 gravity=[0, -6], sortingOrder=12, maxParticles=64, playOnAwake=True)])
    floors = [obj("Floor%d" % i, "Floor", (0, 17 * i), scale=(7.8, 17),
                  components=[sprite("floor", -10), comp("RunDown")]) for i in (0, 1)]
    finish = obj("FinishLine", "FinishLine", (0, -5.6), scale=(7.8, 0.35),
                 components=[sprite("finishLine", -5), comp("RunDown")])
    return obj("World", children=floors + [finish, obj("Groups", children=groups()), finger, blood, effect])


def scene():
    controllers = obj("GameController", components=[
        comp("GameController", m_scaleDistance=10, effect="World/MilestoneEffect", speedUpEffect="Canvas/SpeedUp",
             soundPlay="GameController/Music", soundDie="GameController/Die",
             SaveMeIntervals=[150, 600, 1200]),
        comp("UIManager", faceAnim="Canvas/Face", mouth="Canvas/Face/Mouth", hurt="Canvas/Hurt",
             blood="World/Blood", finger2nd="Canvas/FingerHint", scoreInGameText="Canvas/ScoreInGame",
             currentScoreText="Canvas/Result/LastScore", bestScoreText="Canvas/Result/BestScore", SaveMe="Canvas/SaveMe",
             StartButton="Canvas/StartButton", FingerController="Canvas/InputArea", Settings="Canvas/Settings",
             resultPanel="Canvas/Result", resultTitle="Canvas/Result/Title", newBestBadge="Canvas/Result/NewBest",
             firstLaunchHint="Canvas/Result/FirstLaunch",
             resultTitleColor=WHITE, newBestColor=GOLD),
        comp("EventScript"),
    ], children=[
        obj("Music", components=[comp("AudioSource", clip="music", loop=True, volume=0.55)]),
        obj("Die", components=[comp("AudioSource", clip="die", volume=0.9)]),
    ])
    camera = obj("Main Camera", "MainCamera", (0, 0, ), components=[
        comp("Camera", orthographicSize=7, backgroundColor=NIGHT),
        comp("AdjustCameraRatio", sizeScreenTarget={"width": 9, "height": 16}),
    ])
    services = obj("Services", components=[comp("AdManager"), comp("PlayerPrefManager"), comp("ConnectionUtils")])
    return {"sprites": {name: {"primitives": p} for name, p in SPRITES.items()},
            "objects": [camera, controllers, world(), canvas(), services]}


def without_obstacles(node):
    """The same scene with harmless pieces: tests use it to play long runs."""
    for c in node.get("components", []):
        if c["type"].endswith("Collider2D"):
            c["type"] = "SpriteRenderer"
            c["fields"] = {"color": [1, 1, 1, 0]}
    for child in node.get("children", []):
        without_obstacles(child)
    return node


def write(data, path):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")
    print("wrote", path)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    write(scene(), os.path.join(root, "assets", "scenes", "main.json"))
    open_field = scene()
    for o in open_field["objects"]:
        without_obstacles(o)
    write(open_field, os.path.join(root, "tests", "fixtures", "app", "open_field.json"))


if __name__ == "__main__":
    main()
