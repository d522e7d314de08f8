"""Draws the interface atlases: ui_core, ui_core_icons, ui_game, ui_map.
Run from anywhere: python3 assets-src/_gen/art_ui.py"""

import math
import os

from svg import Svg, circle, ellipse, gloss, path, poly, rect, rounded_star

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORE = os.path.join(ROOT, "common/ui/core/etc/ui_core.atlas")
ICONS = os.path.join(ROOT, "common/ui/core_icons/etc/ui_core_icons.atlas")
GAME_UI = os.path.join(ROOT, "games/domino/ui/game/etc/ui_game.atlas")
MAP = os.path.join(ROOT, "games/domino/ui/map/etc/ui_map.atlas")
GAME = os.path.join(ROOT, "games/domino/game/etc/game.atlas")


def panel(w, h, r, name, top="#fffdf9", bottom="#f1e7da", rim="#d9c8b4"):
    """A cream dialog card with a soft shadow, a rim and an inner well."""
    s = Svg(w, h)
    m = 18  # the card's inset, room for its shadow; the tutorial popup's band spans the card
    sh = s.shadow(blur=9, dy=8, opacity=0.35)
    body = s.lin([(0, top), (1, bottom)])
    inner = s.lin([(0, ("#ffffff", 0.0)), (1, ("#e6d8c6", 0.55))])
    s.add(s.group([
        rect(m, m - 6, w - 2 * m, h - 2 * m, r, fill=rim),
        rect(m, m - 10, w - 2 * m, h - 2 * m - 6, r, fill=body),
        rect(m + 28, m + 24, w - 2 * m - 56, h - 2 * m - 64, r * 0.6, fill=inner, stroke="#e3d3bf", stroke_width=3),
    ], filter=sh))
    s.add(rect(m + 10, m - 4, w - 2 * m - 20, 10, 5, fill="#ffffff", opacity=0.9))
    s.save(os.path.join(CORE, name + ".svg"))


def white_button(w, h, r, name):
    """Greyscale glossy button: the game tints it, so it is drawn white."""
    s = Svg(w, h)
    m = 10
    sh = s.shadow(blur=5, dy=6, opacity=0.35)
    base = s.lin([(0, "#b9b9b9"), (1, "#8a8a8a")])
    face = s.lin([(0, "#ffffff"), (0.55, "#f2f2f2"), (1, "#d6d6d6")])
    s.add(s.group([
        rect(m, m + 6, w - 2 * m, h - 2 * m - 6, r, fill=base),
        rect(m, m, w - 2 * m, h - 2 * m - 10, r, fill=face),
    ], filter=sh))
    s.add(gloss(w / 2, m + (h - 2 * m) * 0.25, (w - 2 * m) * 0.42, (h - 2 * m) * 0.16, s, 0.9))
    s.save(os.path.join(CORE, name + ".svg"))


def core():
    panel(900, 1100, 70, "dialog")
    panel(1040, 660, 60, "dialog_small")
    panel(580, 720, 50, "dialog_pane_narrow", top="#fbf7f2", bottom="#efe4d6")
    white_button(400, 150, 62, "button_basic")
    white_button(580, 160, 68, "button_wide")
    white_button(320, 320, 80, "button_large")

    # Close button: a red disc with a white cross.
    s = Svg(120, 120)
    sh = s.shadow(blur=4, dy=5)
    red = s.rad([(0, "#ff7a7a"), (1, "#d8343f")], cy=0.35, r=0.7)
    s.add(s.group([circle(60, 62, 50, fill="#a51f2a"), circle(60, 58, 50, fill=red),
                   circle(60, 58, 44, fill="none", stroke="#ffffff", stroke_width=5, opacity=0.9)], filter=sh))
    s.add(path("M42,40 L78,76 M78,40 L42,76", stroke="#ffffff", stroke_width=13, stroke_linecap="round"))
    s.add(gloss(60, 34, 30, 14, s, 0.6))
    s.save(os.path.join(CORE, "button_close.svg"))

    # Notification badge.
    s = Svg(70, 70)
    sh = s.shadow(blur=2.5, dy=3)
    red = s.rad([(0, "#ff6b6b"), (1, "#e0202f")], cy=0.3, r=0.7)
    s.add(circle(35, 35, 27, fill=red, stroke="#ffffff", stroke_width=5, filter=sh))
    s.add(circle(35, 35, 9, fill="#ffffff"))
    s.add(gloss(35, 22, 15, 7, s, 0.6))
    s.save(os.path.join(CORE, "notification.svg"))

    # Timer background ring and the disc the radial wedge is cut from.
    s = Svg(210, 210)
    sh = s.shadow(blur=5, dy=5)
    ring = s.lin([(0, "#ffffff"), (1, "#d7d2cc")])
    s.add(circle(105, 103, 92, fill=ring, filter=sh))
    s.add(circle(105, 103, 78, fill="#5b5660"))
    s.add(circle(105, 103, 78, fill=s.rad([(0.7, ("#000000", 0)), (1, ("#000000", 0.35))])))
    s.save(os.path.join(CORE, "timer_bg.svg"))
    s = Svg(156, 156)
    s.add(circle(78, 78, 76, fill=s.rad([(0, "#ffffff"), (0.85, "#f4f4f4"), (1, "#dddddd")])))
    s.save(os.path.join(CORE, "timer_base.svg"))

    # Progress bar: trough, fill, knob and the two star dividers.
    s = Svg(620, 64)
    s.add(rect(4, 6, 612, 54, 27, fill="#4a3f48", opacity=0.85))
    s.add(rect(8, 10, 604, 46, 23, fill=s.lin([(0, "#2f2830"), (1, "#5a4f58")])))
    s.save(os.path.join(CORE, "progress_bar_wide_empty.svg"))
    s = Svg(620, 64)
    s.add(rect(8, 10, 604, 46, 23, fill=s.lin([(0, "#c8f56a"), (0.5, "#7ed321"), (1, "#4c9a12")])))
    s.add(rect(20, 14, 580, 12, 6, fill="#ffffff", opacity=0.45))
    s.save(os.path.join(CORE, "progress_bar_wide_full.svg"))
    s = Svg(80, 80)
    sh = s.shadow(blur=3, dy=4)
    s.add(circle(40, 38, 30, fill=s.rad([(0, "#ffffff"), (1, "#cfcfcf")], cy=0.3), stroke="#9a9a9a", stroke_width=3, filter=sh))
    s.add(circle(40, 38, 12, fill="#7ed321"))
    s.save(os.path.join(CORE, "progress_bar_handle.svg"))
    for name, fill, rim in (("progress_bar_divide_star_dark", ("#8d8790", "#5c5660"), "#3f3a44"),
                            ("progress_bar_divide_star_lit", ("#fff27a", "#ffb400"), "#c77800")):
        s = Svg(84, 84)
        sh = s.shadow(blur=2.5, dy=3)
        d = rounded_star(42, 44, 36, 16)
        s.add(path(d, fill=s.lin([(0, fill[0]), (1, fill[1])]), stroke=rim, stroke_width=4,
                   stroke_linejoin="round", filter=sh))
        s.add(gloss(38, 30, 14, 7, s, 0.7))
        s.save(os.path.join(CORE, name + ".svg"))

    # Arrow pointing down; the game pivots it at its tip (bottom centre).
    s = Svg(90, 110)
    sh = s.shadow(blur=3, dy=3)
    s.add(path("M30,6 H60 Q66,6 66,12 V52 H80 Q88,52 83,59 L50,104 Q45,110 40,104 L7,59 Q2,52 10,52 H24 V12 Q24,6 30,6 Z",
               fill=s.lin([(0, "#ffe066"), (1, "#ff9f1a")]), stroke="#c96a00", stroke_width=4, filter=sh))
    s.add(path("M32,14 H46 V56", stroke="#ffffff", stroke_width=6, stroke_linecap="round", fill="none", opacity=0.6))
    s.save(os.path.join(CORE, "arrow_down.svg"))


def icon(name, w, h, parts, folder=ICONS, white=True):
    s = Svg(w, h)
    sh = s.shadow(blur=3, dy=4, opacity=0.35)
    body = parts(s)
    s.add(s.group(body, filter=sh))
    s.save(os.path.join(folder, name + ".svg"))


W = "#ffffff"


def white_icons():
    stroke = dict(stroke=W, stroke_width=14, stroke_linecap="round", stroke_linejoin="round", fill="none")
    icon("icon_close", 110, 110, lambda s: [path("M30,30 L80,80 M80,30 L30,80", **stroke)])
    icon("icon_back", 110, 110, lambda s: [path("M66,22 L32,55 L66,88", **stroke)])
    icon("icon_play", 110, 110, lambda s: [path("M36,22 Q32,20 32,26 V84 Q32,90 37,87 L86,59 Q91,55 86,51 Z", fill=W, stroke=W, stroke_width=6, stroke_linejoin="round")])
    icon("icon_play_2", 130, 110, lambda s: [
        path("M30,22 Q26,20 26,26 V84 Q26,90 31,87 L70,59 Q75,55 70,51 Z", fill=W, stroke=W, stroke_width=6, stroke_linejoin="round"),
        path("M66,22 Q62,20 62,26 V84 Q62,90 67,87 L106,59 Q111,55 106,51 Z", fill=W, stroke=W, stroke_width=6, stroke_linejoin="round", opacity=0.85)])
    icon("icon_replay", 110, 110, lambda s: [
        path("M80,38 A30,30 0 1 0 84,64", **stroke),
        path("M66,20 L88,34 L70,52 Z", fill=W, stroke=W, stroke_width=6, stroke_linejoin="round")])
    icon("icon_home", 120, 110, lambda s: [
        path("M16,56 L60,16 L104,56", **stroke),
        path("M30,52 V92 H50 V70 H70 V92 H90 V52", fill=W, stroke=W, stroke_width=8, stroke_linejoin="round")])
    icon("icon_share", 110, 110, lambda s: [
        path("M34,56 L76,32 M34,56 L76,80", stroke=W, stroke_width=9, stroke_linecap="round"),
        circle(32, 56, 15, fill=W), circle(78, 30, 15, fill=W), circle(78, 82, 15, fill=W)])
    icon("volume_up", 120, 110, lambda s: [
        path("M16,42 H36 L62,18 V92 L36,68 H16 Z", fill=W, stroke=W, stroke_width=6, stroke_linejoin="round"),
        path("M76,38 Q88,55 76,72 M88,26 Q108,55 88,84", stroke=W, stroke_width=9, stroke_linecap="round", fill="none")])
    icon("volume_mute", 120, 110, lambda s: [
        path("M16,42 H36 L62,18 V92 L36,68 H16 Z", fill=W, stroke=W, stroke_width=6, stroke_linejoin="round"),
        path("M78,40 L104,70 M104,40 L78,70", stroke=W, stroke_width=10, stroke_linecap="round")])
    icon("play_video", 140, 110, lambda s: [
        rect(12, 26, 86, 62, 14, fill=W),
        path("M98,50 L128,32 V82 L98,64 Z", fill=W, stroke=W, stroke_width=6, stroke_linejoin="round"),
        path("M46,42 V72 L70,57 Z", fill="#4a90e2")])
    icon("icon_menu", 100, 90, lambda s: [path("M20,22 H80 M20,45 H80 M20,68 H80", stroke=W, stroke_width=13, stroke_linecap="round")],
         folder=GAME)


def coin(s, cx, cy, r):
    gold = s.rad([(0, "#fff3a3"), (0.6, "#ffcc33"), (1, "#e89a00")], cy=0.35, r=0.65)
    return [circle(cx, cy + r * 0.12, r, fill="#b86e00"),
            circle(cx, cy, r, fill=gold, stroke="#c97c00", stroke_width=max(2, r * 0.09)),
            circle(cx, cy, r * 0.68, fill="none", stroke="#e3a000", stroke_width=max(2, r * 0.09), opacity=0.8),
            path(rounded_star(cx, cy, r * 0.42, r * 0.2), fill="#f0a800", opacity=0.9),
            gloss(cx - r * 0.2, cy - r * 0.45, r * 0.5, r * 0.22, s, 0.8)]


def heart_path(cx, cy, k):
    return (f"M{cx},{cy + 34 * k} C{cx - 6 * k},{cy + 28 * k} {cx - 44 * k},{cy + 4 * k} {cx - 44 * k},{cy - 16 * k} "
            f"C{cx - 44 * k},{cy - 34 * k} {cx - 30 * k},{cy - 44 * k} {cx - 18 * k},{cy - 44 * k} "
            f"C{cx - 8 * k},{cy - 44 * k} {cx - 2 * k},{cy - 38 * k} {cx},{cy - 30 * k} "
            f"C{cx + 2 * k},{cy - 38 * k} {cx + 8 * k},{cy - 44 * k} {cx + 18 * k},{cy - 44 * k} "
            f"C{cx + 30 * k},{cy - 44 * k} {cx + 44 * k},{cy - 34 * k} {cx + 44 * k},{cy - 16 * k} "
            f"C{cx + 44 * k},{cy + 4 * k} {cx + 6 * k},{cy + 28 * k} {cx},{cy + 34 * k} Z")


def heart(s, cx, cy, k, top="#ff8a9a", bottom="#e0283f", rim="#a8102a"):
    return [path(heart_path(cx, cy, k), fill=s.lin([(0, top), (1, bottom)]), stroke=rim, stroke_width=4 * k,
                 stroke_linejoin="round"),
            ellipse(cx - 20 * k, cy - 24 * k, 12 * k, 8 * k, fill="#ffffff", opacity=0.65, transform=f"rotate(-30 {cx - 20 * k} {cy - 24 * k})")]


def bulb(s, cx, cy, k):
    glass = s.rad([(0, "#fffbe0"), (0.6, "#ffe45c"), (1, "#f4b400")], cy=0.35)
    return [circle(cx, cy - 8 * k, 30 * k, fill=glass, stroke="#d08f00", stroke_width=4 * k),
            path(f"M{cx - 14 * k},{cy + 14 * k} Q{cx},{cy + 24 * k} {cx + 14 * k},{cy + 14 * k}", fill="#ffe45c"),
            rect(cx - 15 * k, cy + 18 * k, 30 * k, 10 * k, 4 * k, fill="#9aa3ad", stroke="#6f7780", stroke_width=3 * k),
            rect(cx - 13 * k, cy + 28 * k, 26 * k, 9 * k, 4 * k, fill="#b7bfc7", stroke="#6f7780", stroke_width=3 * k),
            path(f"M{cx - 8 * k},{cy - 2 * k} L{cx},{cy - 14 * k} L{cx + 8 * k},{cy - 2 * k}", stroke="#e08a00",
                 stroke_width=3 * k, fill="none", stroke_linecap="round"),
            ellipse(cx - 12 * k, cy - 20 * k, 9 * k, 6 * k, fill="#ffffff", opacity=0.8)]


def colour_icons():
    icon("icon_coin", 110, 110, lambda s: coin(s, 55, 52, 42))
    icon("icon_hint", 100, 110, lambda s: bulb(s, 50, 56, 1.3))

    def trophy(s):
        gold = s.lin([(0, "#fff08a"), (0.5, "#ffc21a"), (1, "#e08e00")], x2=1, y2=0)
        return [path("M26,26 H14 Q12,52 36,58", stroke="#e7a200", stroke_width=8, fill="none"),
                path("M84,26 H96 Q98,52 74,58", stroke="#e7a200", stroke_width=8, fill="none"),
                path("M24,16 H86 V36 Q86,70 55,74 Q24,70 24,36 Z", fill=gold, stroke="#b86e00", stroke_width=4),
                rect(47, 72, 16, 14, 3, fill="#e7a200"),
                rect(32, 84, 46, 14, 5, fill=gold, stroke="#b86e00", stroke_width=4),
                path(rounded_star(55, 42, 14, 6), fill="#fff6c2", opacity=0.9),
                ellipse(38, 30, 7, 12, fill="#ffffff", opacity=0.6)]
    icon("icon_trophy", 110, 110, trophy)

    def hourglass(s):
        sand = "#f5b942"
        return [rect(22, 10, 66, 12, 6, fill="#9c5b2e"), rect(22, 88, 66, 12, 6, fill="#9c5b2e"),
                path("M30,22 H80 Q80,44 60,55 Q80,66 80,88 H30 Q30,66 50,55 Q30,44 30,22 Z", fill="#dff3ff",
                     stroke="#6fb7e6", stroke_width=4),
                path("M38,30 H72 Q70,42 55,50 Q40,42 38,30 Z", fill=sand),
                path("M55,58 L55,74", stroke=sand, stroke_width=3),
                path("M36,86 Q55,66 74,86 Z", fill=sand),
                ellipse(40, 36, 4, 10, fill="#ffffff", opacity=0.8)]
    icon("icon_hourglass", 110, 110, hourglass)

    def capacity(s):
        return heart(s, 50, 56, 1.0) + [
            circle(82, 78, 20, fill=s.lin([(0, "#8ef05a"), (1, "#3aa51c")]), stroke="#ffffff", stroke_width=4),
            path("M82,68 V88 M72,78 H92", stroke="#ffffff", stroke_width=6, stroke_linecap="round")]
    icon("icon_lives_capacity", 110, 110, capacity)

    for n in (3, 4, 5):
        def stack(s, n=n):
            # A neat pile seen from slightly above: rims stacked up, the top coin's face.
            gold = s.lin([(0, "#ffe680"), (0.5, "#ffc21a"), (1, "#d98a00")], x2=1, y2=0)
            out = []
            base = 128
            for i in range(n):
                y = base - i * 15
                x = 65 + (3 if i % 2 else -3)
                out += [ellipse(x, y + 8, 46, 18, fill="#a86200"), rect(x - 46, y, 92, 8, 0, fill=gold),
                        ellipse(x, y, 46, 18, fill="#ffd84a", stroke="#c97c00", stroke_width=3)]
            top = base - (n - 1) * 15
            x = 65 + (3 if (n - 1) % 2 else -3)
            out += [ellipse(x, top, 30, 11, fill="none", stroke="#e8a000", stroke_width=3),
                    ellipse(x - 12, top - 6, 14, 4, fill="#ffffff", opacity=0.7)]
            return out
        icon(f"coinamount_{n}", 130, 160, stack)

    # Headline band, shown in screen blend mode: light on black.
    s = Svg(600, 140)
    s.add(rect(0, 0, 600, 140, 0, fill="#000000"))
    s.add(ellipse(300, 70, 300, 60, fill=s.rad([(0, "#fff3c4"), (0.5, "#b07a2a"), (1, "#000000")])))
    s.add(rect(40, 66, 520, 8, 4, fill=s.lin([(0, ("#ffffff", 0)), (0.5, ("#ffffff", 0.9)), (1, ("#ffffff", 0))], x2=1, y2=0)))
    s.save(os.path.join(ICONS, "headline.svg"))


def game_ui():
    icon("icon_heart", 110, 100, lambda s: heart(s, 55, 52, 1.1), folder=GAME_UI)

    # A white-gloved pointing hand; the fingertip sits at (43, 35).
    s = Svg(170, 210)
    sh = s.shadow(blur=5, dy=6, opacity=0.35)
    glove = s.lin([(0, "#ffffff"), (1, "#e4e8ee")])
    outline = dict(stroke="#4a5360", stroke_width=5, stroke_linejoin="round")
    s.add(s.group([
        path("M30,42 Q30,18 46,18 Q60,18 60,42 V96 Q66,84 80,86 Q92,88 92,100 Q100,92 112,96 Q122,100 122,112 "
             "Q132,106 142,112 Q152,118 150,134 L146,166 Q140,196 108,200 H76 Q52,198 42,176 L20,128 "
             "Q14,114 24,108 Q34,102 44,116 L30,96 Z", fill=glove, **outline),
        path("M92,100 V124 M122,112 V132", stroke="#9aa4b0", stroke_width=4, stroke_linecap="round"),
        rect(62, 176, 80, 26, 10, fill="#5aa9f0", stroke="#2f6fae", stroke_width=4),
        ellipse(42, 34, 6, 10, fill="#ffffff", opacity=0.9),
    ], filter=sh))
    s.save(os.path.join(GAME_UI, "hand_tap.svg"))


def map_art():
    for name, top, bottom, rim in (("levelmarker_unlocked", "#ffd25a", "#ff8a00", "#c05a00"),
                                   ("levelmarker_bw", "#d6d6d6", "#9b9b9b", "#6e6e6e")):
        s = Svg(170, 170)
        sh = s.shadow(blur=5, dy=7, opacity=0.4)
        s.add(s.group([circle(85, 90, 70, fill=rim), circle(85, 84, 70, fill="#ffffff"),
                       circle(85, 84, 60, fill=s.rad([(0, top), (1, bottom)], cy=0.35, r=0.6))], filter=sh))
        s.add(circle(85, 84, 44, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.45))
        s.add(gloss(85, 52, 42, 18, s, 0.75))
        s.save(os.path.join(MAP, name + ".svg"))
    stars = {"star_full": ("#fff27a", "#ffb400", "#c77800", 1.0),
             "star_empty": ("#6b5f70", "#4a4050", "#2f2834", 1.0),
             "star_full_bw": ("#f2f2f2", "#bdbdbd", "#8a8a8a", 1.0),
             "star_empty_bw": ("#8c8c8c", "#6a6a6a", "#4a4a4a", 1.0)}
    for name, (a, b, rim, _) in stars.items():
        s = Svg(70, 68)
        sh = s.shadow(blur=2, dy=3)
        s.add(path(rounded_star(35, 36, 30, 13.5), fill=s.lin([(0, a), (1, b)]), stroke=rim, stroke_width=3.5,
                   stroke_linejoin="round", filter=sh))
        if "full" in name:
            s.add(gloss(31, 24, 12, 6, s, 0.8))
        s.save(os.path.join(MAP, name + ".svg"))
    s = Svg(90, 80)
    sh = s.shadow(blur=2.5, dy=3)
    s.add(path("M12,44 L34,66 L80,16", stroke="#2f7d12", stroke_width=20, stroke_linecap="round",
               stroke_linejoin="round", fill="none", filter=sh))
    s.add(path("M12,44 L34,66 L80,16", stroke="#7ed321", stroke_width=12, stroke_linecap="round",
               stroke_linejoin="round", fill="none"))
    s.save(os.path.join(MAP, "checkmark.svg"))


if __name__ == "__main__":

    core()
    white_icons()
    colour_icons()
    game_ui()
    map_art()
