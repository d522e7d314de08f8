"""Draws the domino board atlas "game": tiles, slots, the six tile faces,
bonus items and the board's buttons. python3 assets-src/_gen/art_game.py"""

import math
import os

from svg import Svg, circle, ellipse, gloss, path, poly, rect, rounded_star
from art_ui import GAME, bulb, coin, heart, heart_path

PW, PH = 141, 284  # a vertical tile: two half-squares of 141 x 142
FACES = {}  # face name -> function drawing it into an Svg at 101 x 102, for reuse in logos


def save(s, name):
    s.save(os.path.join(GAME, name + ".svg"))


def tiles():
    # Shadow under a loose tile, drawn at (-15, -29): soft grey, tinted by the game.
    s = Svg(PW + 30, PH + 58)
    s.add(rect(15, 29 + 10, PW, PH, 26, fill="#7a7a7a", opacity=0.75, filter=s.blur(8)))
    save(s, "piece_v_shadow")

    # The loose tile's frame: white body with two face wells (tinted by the game).
    s = Svg(PW, PH)
    body = s.lin([(0, "#ffffff"), (1, "#d9d9d9")])
    s.add(rect(1, 4, PW - 2, PH - 5, 24, fill="#a9a9a9"))
    s.add(rect(1, 1, PW - 2, PH - 7, 24, fill=body))
    for y in (0, 142):
        s.add(rect(14, y + 14, PW - 28, 142 - 28 - (4 if y else 0), 18,
                   fill=s.lin([(0, "#cfcfcf"), (1, "#f7f7f7")]), stroke="#bdbdbd", stroke_width=2))
    s.add(rect(30, 140, PW - 60, 4, 2, fill="#9c9c9c", opacity=0.6))
    s.add(rect(16, 5, PW - 32, 8, 4, fill="#ffffff", opacity=0.9))
    save(s, "piece_v_outside")

    # A confirmed tile: cream and settled into the board, not tinted.
    s = Svg(PW, PH)
    s.add(rect(1, 4, PW - 2, PH - 5, 24, fill="#c9b79d"))
    s.add(rect(1, 1, PW - 2, PH - 7, 24, fill=s.lin([(0, "#fffaf0"), (1, "#efe2cc")])))
    for y in (0, 142):
        s.add(rect(14, y + 14, PW - 28, 142 - 28 - (4 if y else 0), 18,
                   fill=s.lin([(0, "#f3e8d6"), (1, "#fffdf8")]), stroke="#e2d2b8", stroke_width=2))
    s.add(rect(30, 140, PW - 60, 4, 2, fill="#c9b79d", opacity=0.8))
    save(s, "piece_v_inside")

    # Empty slots: a recessed well two cells high.
    for name in ("hole_v", "hole_v_2"):
        s = Svg(170, 340)
        s.add(rect(8, 8, 154, 324, 30, fill="#3b2f45", opacity=0.42))
        s.add(rect(8, 8, 154, 324, 30, fill=s.lin([(0, ("#000000", 0.35)), (0.15, ("#000000", 0)),
                                                     (1, ("#ffffff", 0.12))])))
        s.add(rect(9.5, 9.5, 151, 321, 29, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.35))
        if name == "hole_v_2":
            s.add(path("M40,170 H130", stroke="#ffffff", stroke_width=3, opacity=0.25, stroke_linecap="round"))
        save(s, name)
    # The depth picture the layer below shows around a filled slot.
    s = Svg(170, 340)
    s.add(rect(4, 10, 162, 326, 32, fill="#2a1f33", opacity=0.45, filter=s.blur(4)))
    save(s, "hole_v_bg")

    # Cover over a bonus or locked slot: a frosted plate.
    s = Svg(PW, PH)
    s.add(rect(2, 4, PW - 4, PH - 6, 24, fill="#ffffff", opacity=0.55))
    s.add(rect(2, 2, PW - 4, PH - 8, 24, fill=s.lin([(0, ("#ffffff", 0.7)), (1, ("#dfe7f0", 0.45))]),
               stroke="#ffffff", stroke_width=3))
    s.add(path("M20,40 L60,12 M20,80 L100,20", stroke="#ffffff", stroke_width=6, opacity=0.5, stroke_linecap="round"))
    save(s, "piece_v_locked")

    # Lights at a bonus slot's edges: lit and dark chevrons.
    for name, a, b, rim in (("unlocked_arrow", "#fff9b0", "#ffc400", "#d08a00"),
                            ("locked_arrow", "#8b8794", "#5d5866", "#3c3844")):
        s = Svg(46, 32)
        s.add(path("M6,8 Q6,4 10,4 H36 Q40,4 40,8 Q40,10 38,12 L26,26 Q23,29 20,26 L8,12 Q6,10 6,8 Z",
                   fill=s.lin([(0, a), (1, b)]), stroke=rim, stroke_width=2.5))
        if name == "unlocked_arrow":
            s.add(ellipse(18, 9, 8, 3, fill="#ffffff", opacity=0.8))
        save(s, name)

    # Disc under the bomb timer and the lock (white, tinted in the group colour).
    s = Svg(120, 120)
    s.add(circle(60, 63, 54, fill="#9a9a9a"))
    s.add(circle(60, 60, 54, fill=s.rad([(0, "#ffffff"), (0.8, "#f0f0f0"), (1, "#d0d0d0")], cy=0.35)))
    s.add(gloss(60, 32, 34, 14, s, 0.8))
    save(s, "bomb_red_timer")

    s = Svg(72, 84)
    sh = s.shadow(blur=2, dy=3)
    s.add(s.group([
        path("M20,40 V26 Q20,8 36,8 Q52,8 52,26 V40", stroke="#ffffff", stroke_width=9, fill="none"),
        rect(10, 36, 52, 40, 10, fill="#ffffff"),
        circle(36, 52, 6, fill="#8a8a8a"), rect(33, 54, 6, 12, 3, fill="#8a8a8a")], filter=sh))
    save(s, "icon_lock")

    # Blank square button (tinted) for the bar's menu and back buttons.
    s = Svg(150, 150)
    sh = s.shadow(blur=4, dy=5)
    s.add(s.group([rect(10, 16, 130, 124, 34, fill="#9a9a9a"),
                   rect(10, 10, 130, 122, 34, fill=s.lin([(0, "#ffffff"), (1, "#dadada")]))], filter=sh))
    s.add(gloss(75, 36, 52, 18, s, 0.9))
    save(s, "button_blank")


def faces():
    """Six tile faces, each a distinct shape as well as a distinct colour."""
    def face(name, parts):
        FACES[name] = parts
        s = Svg(101, 102)
        sh = s.shadow(blur=2.5, dy=3, opacity=0.3)
        s.add(s.group(parts(s), filter=sh))
        save(s, name)

    # 0: strawberry
    def strawberry(s):
        body = s.rad([(0, "#ff7a7a"), (0.7, "#e8253a"), (1, "#b5122a")], cx=0.4, cy=0.35, r=0.7)
        seeds = [circle(x, y, 2.6, fill="#ffe27a") for x, y in
                 ((38, 44), (52, 42), (64, 46), (34, 58), (48, 58), (62, 60), (42, 72), (56, 74), (70, 54))]
        return [path("M50,92 C28,84 16,60 20,44 C24,30 38,28 50,32 C62,28 78,30 82,44 C86,60 72,84 50,92 Z",
                     fill=body, stroke="#9c0f22", stroke_width=3),
                *seeds,
                path("M50,34 L34,22 L44,26 L42,12 L52,24 L62,12 L60,26 L70,22 Z", fill="#4cb32b", stroke="#2d7a16",
                     stroke_width=2.5, stroke_linejoin="round"),
                ellipse(34, 44, 6, 10, fill="#ffffff", opacity=0.5, transform="rotate(25 34 44)")]
    face("layer_0", strawberry)

    # 1: golden star
    def star(s):
        return [path(rounded_star(50.5, 54, 44, 20), fill=s.lin([(0, "#fff27a"), (1, "#ffa800")]),
                     stroke="#c97400", stroke_width=3.5, stroke_linejoin="round"),
                path(rounded_star(50.5, 54, 24, 11), fill="#fff6b8", opacity=0.55),
                ellipse(40, 34, 8, 5, fill="#ffffff", opacity=0.8)]
    face("layer_1", star)

    # 2: blue gem
    def gem(s):
        return [poly([(20, 36), (36, 14), (66, 14), (82, 36), (51, 92)], fill="#1f6fd1", stroke="#0f4a99", stroke_width=3,
                      stroke_linejoin="round"),
                poly([(20, 36), (82, 36), (51, 92)], fill=s.lin([(0, "#5fb2ff"), (1, "#1b5fc0")])),
                poly([(36, 14), (66, 14), (60, 36), (42, 36)], fill="#bfe3ff"),
                poly([(20, 36), (36, 14), (42, 36)], fill="#8cc8ff"),
                poly([(82, 36), (66, 14), (60, 36)], fill="#4c9cf0"),
                poly([(42, 36), (60, 36), (51, 92)], fill="#7cc0ff", opacity=0.7),
                poly([(40, 18), (50, 18), (46, 30)], fill="#ffffff", opacity=0.9)]
    face("layer_2", gem)

    # 3: four-leaf clover
    def clover(s):
        leaf = s.rad([(0, "#9bea62"), (1, "#35a11b")], cy=0.35)
        leaves = []
        for a in (0, 90, 180, 270):
            # Each leaf is a heart whose point sits at the clover's centre.
            leaves.append(path(heart_path(50, 46 - 34 * 0.5, 0.5), fill=leaf, stroke="#23760f", stroke_width=2.5,
                               transform=f"rotate({a} 50 46)"))
        return [path("M50,50 Q58,74 70,90", stroke="#2d8a14", stroke_width=7, fill="none", stroke_linecap="round"),
                *leaves, circle(50, 46, 6, fill="#e8ffd0")]
    face("layer_3", clover)

    # 4: purple grapes
    def grapes(s):
        berry = s.rad([(0, "#d9a6ff"), (0.6, "#8e3ed8"), (1, "#5e1f9c")], cx=0.35, cy=0.3)
        pts = [(34, 36), (50, 34), (66, 36), (42, 52), (58, 52), (28, 52), (72, 52), (50, 68), (36, 68), (64, 68), (50, 84)]
        out = [path("M50,30 Q52,14 64,8", stroke="#7a4a1c", stroke_width=5, fill="none", stroke_linecap="round"),
               path("M54,20 Q72,8 84,20 Q70,30 54,20 Z", fill="#5cbf2a", stroke="#2d7a16", stroke_width=2.5)]
        for x, y in sorted(pts, key=lambda p: p[1]):
            out.append(circle(x, y, 10.5, fill=berry, stroke="#4a1580", stroke_width=2))
            out.append(circle(x - 3.5, y - 4, 3, fill="#ffffff", opacity=0.7))
        return out
    face("layer_4", grapes)

    # 5: orange flower
    def flower(s):
        petal = s.lin([(0, "#ffd08a"), (1, "#ff7a1a")])
        out = []
        for i in range(6):
            a = i * 60
            out.append(ellipse(50, 28, 14, 22, fill=petal, stroke="#d45a00", stroke_width=2.5,
                               transform=f"rotate({a} 50 52)"))
        out.append(circle(50, 52, 16, fill=s.rad([(0, "#fff3a0"), (1, "#ffb300")]), stroke="#c77800", stroke_width=3))
        out.append(circle(45, 47, 4, fill="#ffffff", opacity=0.8))
        return out
    face("layer_5", flower)


def bonuses():
    # Round plate behind every bonus item.
    s = Svg(136, 136)
    s.add(circle(68, 70, 62, fill="#2b2036", opacity=0.35, filter=s.blur(3)))
    s.add(circle(68, 68, 60, fill=s.rad([(0, "#fffdf6"), (0.75, "#f2e6d2"), (1, "#d8c4a6")], cy=0.4),
                 stroke="#ffffff", stroke_width=4))
    save(s, "bonus_bg")

    def key_shape(s, fill, rim):
        return [circle(40, 40, 24, fill=fill, stroke=rim, stroke_width=5),
                circle(40, 40, 9, fill="#ffffff", opacity=0.9, stroke=rim, stroke_width=3),
                path("M58,56 L96,94 M80,78 L90,68 M88,86 L98,76", stroke=rim, stroke_width=14, stroke_linecap="round"),
                path("M58,56 L96,94 M80,78 L90,68 M88,86 L98,76", stroke=fill, stroke_width=8, stroke_linecap="round")]

    def coins_shape(s, fill, rim):
        out = []
        for i, (x, y) in enumerate(((38, 78), (78, 80), (58, 62), (48, 40), (76, 46))):
            out += [circle(x, y + 4, 20, fill=rim), circle(x, y, 20, fill=fill, stroke=rim, stroke_width=4),
                    circle(x, y, 11, fill="none", stroke=rim, stroke_width=3, opacity=0.6)]
        return out

    def coin_shape(s, fill, rim):
        return [circle(60, 64, 42, fill=rim), circle(60, 60, 42, fill=fill, stroke=rim, stroke_width=5),
                circle(60, 60, 28, fill="none", stroke=rim, stroke_width=4, opacity=0.6),
                path(rounded_star(60, 60, 17, 8), fill=rim, opacity=0.7)]

    def life_shape(s, fill, rim):
        return [path(heart_path(60, 62, 1.15), fill=fill, stroke=rim, stroke_width=5, stroke_linejoin="round")]

    def hint_shape(s, fill, rim):
        k = 1.45
        cx, cy = 60, 62
        return [circle(cx, cy - 8 * k, 30 * k, fill=fill, stroke=rim, stroke_width=5),
                rect(cx - 15 * k, cy + 18 * k, 30 * k, 10 * k, 4 * k, fill=fill, stroke=rim, stroke_width=4),
                rect(cx - 13 * k, cy + 28 * k, 26 * k, 9 * k, 4 * k, fill=fill, stroke=rim, stroke_width=4)]

    shapes = {"bonus_coins": coins_shape, "bonus_coin": coin_shape, "bonus_life": life_shape,
              "bonus_hint": hint_shape, "bonus_key": key_shape}
    for name, shape in shapes.items():
        # Empty: a muted silhouette showing what fills up.
        s = Svg(120, 120)
        s.add(s.group(shape(s, "#b7aebf", "#7d7388"), opacity=0.9))
        save(s, name + "_empty")
        # Full: white with soft shading, tinted by the game as it fills.
        s = Svg(120, 120)
        sh = s.shadow(blur=2, dy=2, opacity=0.3)
        s.add(s.group(shape(s, s.lin([(0, "#ffffff"), (1, "#e2e2e2")]), "#a8a8a8"), filter=sh))
        s.add(gloss(52, 34, 24, 10, s, 0.9))
        save(s, name + "_full")


if __name__ == "__main__":
    tiles()
    faces()
    bonuses()
