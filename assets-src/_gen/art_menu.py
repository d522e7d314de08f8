"""Draws the menu backgrounds and logos, the banner, the particle textures
and the splash picture. python3 assets-src/_gen/art_menu.py"""

import math
import os
import random

from svg import Svg, circle, ellipse, gloss, path, poly, rect, rounded_star
import art_game

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BG = os.path.join(ROOT, "menu/bg")
W, H = 1200, 1600


def rays(s, cx, cy, n, colour, opacity, length=2200):
    out = []
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians(i * 360 / n + 360 / n / 2)
        out.append(poly([(cx, cy), (cx + length * math.cos(a0), cy + length * math.sin(a0)),
                         (cx + length * math.cos(a1), cy + length * math.sin(a1))], fill=colour, opacity=opacity))
    return s.group(out)


def bokeh(s, rng, n, colour, rmin, rmax, y0=0, y1=H, opacity=(0.08, 0.25)):
    b = s.blur(2)
    return s.group([circle(rng.uniform(0, W), rng.uniform(y0, y1), rng.uniform(rmin, rmax), fill=colour,
                           opacity=round(rng.uniform(*opacity), 2)) for _ in range(n)], filter=b)


def cloud(s, x, y, k, opacity=0.9):
    return s.group([ellipse(x, y, 120 * k, 50 * k), circle(x - 60 * k, y - 20 * k, 50 * k),
                    circle(x + 10 * k, y - 45 * k, 65 * k), circle(x + 75 * k, y - 15 * k, 45 * k)],
                   fill="#ffffff", opacity=opacity)


def hills(s, y, colour_top, colour_bottom, amp, phase, opacity=1.0):
    pts = [f"M0,{H}"]
    for x in range(0, W + 50, 50):
        pts.append(f"L{x},{y + amp * math.sin(x / 180 + phase) + amp * 0.5 * math.sin(x / 77 + phase * 2):.1f}")
    pts.append(f"L{W},{H} Z")
    return path("".join(pts), fill=s.lin([(0, colour_top), (1, colour_bottom)]), opacity=opacity)


def sky_scene(s, seed, top, bottom, hill_colours):
    rng = random.Random(seed)
    s.add(rect(0, 0, W, H, 0, fill=s.lin([(0, top), (1, bottom)])))
    s.add(rays(s, W / 2, 420, 24, "#ffffff", 0.07))
    s.add(circle(W / 2, 420, 380, fill=s.rad([(0, ("#ffffff", 0.5)), (1, ("#ffffff", 0))])))
    s.add(bokeh(s, rng, 40, "#ffffff", 8, 40))
    for i in range(6):
        s.add(cloud(s, rng.uniform(0, W), rng.uniform(120, 900), rng.uniform(0.6, 1.3), rng.uniform(0.35, 0.8)))
    for i, (a, b) in enumerate(hill_colours):
        s.add(hills(s, 1080 + i * 150, a, b, 50 - i * 8, i * 1.7 + seed))


def menu_bg():
    s = Svg(W, H)
    sky_scene(s, 1, "#5ec4ff", "#d6f3ff", [("#b6e872", "#7cc444"), ("#8fd851", "#56a82c"), ("#6bbf3a", "#3f8f22")])
    s.save(os.path.join(BG, "menu_bg.svg"))


def tile_shape(s, x, y, angle, k, colour, faces=None):
    parts = [rect(0, 6, 141, 284, 24, fill="#000000", opacity=0.18),
             rect(0, 0, 141, 280, 24, fill=s.lin([(0, "#ffffff"), (1, colour)])),
             rect(14, 14, 113, 112, 18, fill="#ffffff", opacity=0.85),
             rect(14, 156, 113, 110, 18, fill="#ffffff", opacity=0.85)]
    if faces:
        for i, f in enumerate(faces):
            parts.append(s.group(art_game.FACES[f](s), transform=f"translate(20,{20 + 142 * i})"))
    return s.group(parts, transform=f"translate({x},{y}) rotate({angle}) scale({k}) translate(-70,-142)")


def menu_domino():
    s = Svg(W, H)
    rng = random.Random(5)
    s.add(rect(0, 0, W, H, 0, fill=s.lin([(0, "#ff9ec4"), (0.5, "#c98cff"), (1, "#6f5bd6")])))
    s.add(rays(s, W / 2, 420, 20, "#ffffff", 0.08))
    s.add(bokeh(s, rng, 50, "#ffffff", 10, 50))
    blur = s.blur(5)
    tiles = [tile_shape(s, rng.uniform(0, W), rng.uniform(700, H), rng.uniform(-40, 40), rng.uniform(0.6, 1.1),
                        rng.choice(["#ffd6e8", "#e4d6ff", "#d6f0ff"])) for _ in range(9)]
    s.add(s.group(tiles, filter=blur, opacity=0.55))
    s.save(os.path.join(BG, "menu_domino.svg"))


def menu_ho():
    s = Svg(W, H)
    rng = random.Random(7)
    s.add(rect(0, 0, W, H, 0, fill=s.lin([(0, "#2f5d6e"), (1, "#173540")])))
    # Wallpaper of soft diamonds.
    for y in range(0, 1200, 80):
        for x in range((y // 80) % 2 * 40, W + 40, 80):
            s.add(poly([(x, y - 22), (x + 14, y), (x, y + 22), (x - 14, y)], fill="#ffffff", opacity=0.05))
    # A window with moonlight and a shelf.
    s.add(rect(700, 180, 360, 480, 30, fill="#9fd8ff", stroke="#6b4a2f", stroke_width=26))
    s.add(circle(960, 300, 60, fill="#fff8d6"))
    s.add(path("M880,180 V660 M700,420 H1060", stroke="#6b4a2f", stroke_width=18))
    s.add(rect(0, 1150, W, 450, 0, fill=s.lin([(0, "#8a5a3a"), (1, "#5a361f")])))
    for i in range(12):
        x = 60 + i * 95
        s.add(rect(x, 1000 + rng.uniform(-60, 20), 70, 160, 10, fill=rng.choice(["#d9534f", "#f0ad4e", "#5bc0de", "#5cb85c"]), opacity=0.7))
    s.add(rect(0, 1140, W, 30, 0, fill="#3e2414"))
    s.add(circle(W / 2, 420, 420, fill=s.rad([(0, ("#ffe9a8", 0.35)), (1, ("#ffe9a8", 0))])))
    s.add(bokeh(s, rng, 30, "#ffe9a8", 6, 30))
    s.save(os.path.join(BG, "menu_HO.svg"))


def menu_tower():
    s = Svg(W, H)
    rng = random.Random(9)
    sky_scene(s, 9, "#ffb36b", "#ffe7c2", [("#c7a5e8", "#9a7ad0")])
    for i in range(5):
        x = 120 + i * 240
        for j in range(rng.randint(3, 8)):
            s.add(rect(x - 60 + rng.uniform(-12, 12), 1230 - j * 60, 120, 56, 10,
                       fill=rng.choice(["#ff7f7f", "#7fc8ff", "#8be08b", "#ffd66b"]), opacity=0.55))
    s.add(hills(s, 1260, "#8bd45a", "#4f9d2c", 30, 2))
    s.save(os.path.join(BG, "menu_tower.svg"))


def pine(x, y, k, colour):
    return poly([(x, y - 260 * k), (x + 70 * k, y - 140 * k), (x + 40 * k, y - 140 * k), (x + 100 * k, y - 40 * k),
                 (x + 10 * k, y - 40 * k), (x + 10 * k, y), (x - 10 * k, y), (x - 10 * k, y - 40 * k),
                 (x - 100 * k, y - 40 * k), (x - 40 * k, y - 140 * k), (x - 70 * k, y - 140 * k)], fill=colour)


def menu_lumberjack():
    s = Svg(W, H)
    rng = random.Random(11)
    s.add(rect(0, 0, W, H, 0, fill=s.lin([(0, "#9be3ff"), (1, "#f2ffe0")])))
    s.add(rays(s, W / 2, 420, 24, "#ffffff", 0.08))
    for row, (colour, k, y) in enumerate((("#a8d8a0", 0.9, 1000), ("#6fbf6a", 1.2, 1200), ("#3f8f46", 1.6, 1450))):
        trees = [pine(x + rng.uniform(-30, 30), y + rng.uniform(-20, 20), k * rng.uniform(0.8, 1.1), colour)
                 for x in range(-40, W + 120, int(150 * k))]
        s.add(s.group(trees))
        s.add(rect(0, y - 10, W, 60, 0, fill="#ffffff", opacity=0.18))
    s.add(rect(0, 1440, W, 160, 0, fill=s.lin([(0, "#5aa640"), (1, "#3a7a28")])))
    s.add(bokeh(s, rng, 25, "#ffffff", 6, 26))
    s.save(os.path.join(BG, "menu_lumberjack.svg"))


def sparkle(cx, cy, r, colour="#ffffff"):
    return path(f"M{cx},{cy - r} Q{cx + r * 0.15},{cy - r * 0.15} {cx + r},{cy} Q{cx + r * 0.15},{cy + r * 0.15} "
                f"{cx},{cy + r} Q{cx - r * 0.15},{cy + r * 0.15} {cx - r},{cy} Q{cx - r * 0.15},{cy - r * 0.15} {cx},{cy - r} Z",
                fill=colour)


def logo_frame(s, w, h, colour_a, colour_b):
    """A rounded emblem plate with a glossy rim."""
    sh = s.shadow(blur=10, dy=12, opacity=0.35)
    return s.group([rect(20, 30, w - 40, h - 60, (h - 60) / 2.2, fill="#ffffff"),
                    rect(34, 44, w - 68, h - 88, (h - 88) / 2.2, fill=s.lin([(0, colour_a), (1, colour_b)])),
                    gloss(w / 2, 44 + (h - 88) * 0.22, (w - 100) * 0.45, (h - 88) * 0.16, s, 0.5)], filter=sh)


def emblem(s, cx, cy, k, stars, sparkles):
    """The game's emblem: a fan of three tiles showing the six faces, with stars around."""
    for dx, a, f in ((-150, -23, ["layer_0", "layer_2"]), (0, 0, ["layer_1", "layer_3"]), (150, 23, ["layer_5", "layer_4"])):
        s.add(tile_shape(s, cx + dx * k / 0.85, cy, a, k, "#e8e8f4", f))
    for x, y, r in stars:
        s.add(path(rounded_star(x, y, r, r * 0.45), fill=s.lin([(0, "#fff7a8"), (1, "#ffc400")]), stroke="#d08000",
                   stroke_width=4))
    for x, y, r in sparkles:
        s.add(sparkle(x, y, r))


def logos():
    # The hub's logo: a fan of tiles with the faces, stars and sparkles.
    s = Svg(820, 480)
    s.add(logo_frame(s, 820, 480, "#ffcf4a", "#ff7a1a"))
    emblem(s, 410, 250, 0.72, ((120, 140, 40), (700, 150, 34), (150, 360, 26), (690, 350, 30)),
           ((240, 90, 24), (600, 410, 20)))
    s.save(os.path.join(BG, "menu_logo.svg"))

    s = Svg(760, 440)
    s.add(logo_frame(s, 760, 440, "#ff8ab8", "#b04ad6"))
    s.add(tile_shape(s, 320, 225, -18, 0.7, "#ffe0ef", ["layer_0", "layer_1"]))
    s.add(tile_shape(s, 440, 225, 18, 0.7, "#e6dcff", ["layer_2", "layer_5"]))
    s.add(sparkle(150, 130, 26))
    s.add(sparkle(620, 320, 22))
    s.save(os.path.join(BG, "logo_domino.svg"))

    s = Svg(760, 440)
    s.add(logo_frame(s, 760, 440, "#49b6d6", "#1f5f88"))
    # A golden key behind a magnifying glass.
    s.add(s.group([circle(300, 200, 44, fill="#ffcc33", stroke="#b87800", stroke_width=8),
                   path("M336,220 L470,300 M430,276 L446,250 M458,294 L474,268", stroke="#b87800", stroke_width=22, stroke_linecap="round"),
                   path("M336,220 L470,300 M430,276 L446,250 M458,294 L474,268", stroke="#ffcc33", stroke_width=12, stroke_linecap="round")]))
    s.add(path("M470,260 L560,350", stroke="#6b3f1f", stroke_width=34, stroke_linecap="round"))
    s.add(circle(420, 200, 96, fill="#dff6ff", opacity=0.55, stroke="#ffffff", stroke_width=22))
    s.add(circle(420, 200, 96, fill="none", stroke="#c0c8d0", stroke_width=6))
    s.add(ellipse(385, 160, 30, 16, fill="#ffffff", opacity=0.8, transform="rotate(-35 385 160)"))
    s.add(sparkle(600, 120, 24))
    s.save(os.path.join(BG, "logo_HO.svg"))

    s = Svg(760, 440)
    s.add(logo_frame(s, 760, 440, "#8fe0ff", "#3f8fe0"))
    colours = ["#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#4dabf7", "#b197fc"]
    for i, c in enumerate(colours):
        w = 300 - i * 28
        s.add(rect(380 - w / 2 + (i % 2) * 10 - 5, 350 - i * 44, w, 40, 10, fill=c, stroke="#ffffff", stroke_width=4))
    s.add(path("M380,86 V50 L424,62 L380,74", stroke="#ffffff", stroke_width=5, fill="#ff6b6b"))
    s.add(sparkle(170, 140, 24))
    s.add(sparkle(600, 300, 20))
    s.save(os.path.join(BG, "logo_tower.svg"))

    s = Svg(760, 440)
    s.add(logo_frame(s, 760, 440, "#9be36b", "#3f9a2a"))
    s.add(s.group([ellipse(380, 300, 200, 56, fill="#9c6a3c", stroke="#5e3a1a", stroke_width=6),
                   ellipse(560, 300, 40, 54, fill="#f0c890", stroke="#5e3a1a", stroke_width=6),
                   ellipse(560, 300, 20, 28, fill="none", stroke="#c89a60", stroke_width=4)]))
    s.add(path("M290,110 L470,290", stroke="#8a5a2a", stroke_width=22, stroke_linecap="round"))
    s.add(path("M250,90 Q300,60 330,110 Q300,170 240,160 Q230,120 250,90 Z", fill="#cfd8e0", stroke="#6a7580", stroke_width=5))
    s.add(path("M300,140 L250,150", stroke="#ffffff", stroke_width=5, opacity=0.7))
    for x, y in ((180, 280), (600, 140), (520, 110)):
        s.add(ellipse(x, y, 26, 12, fill="#6fd04a", stroke="#2f7a16", stroke_width=3, transform=f"rotate(-30 {x} {y})"))
    s.save(os.path.join(BG, "logo_lumberjack.svg"))

    # Ribbon banner above a reward overlay.
    s = Svg(960, 260)
    sh = s.shadow(blur=6, dy=8, opacity=0.35)
    red = s.lin([(0, "#ff6b6b"), (1, "#c9233a")])
    s.add(s.group([
        path("M30,90 H180 V210 H30 L80,150 Z", fill="#a31a2e"),
        path("M930,90 H780 V210 H930 L880,150 Z", fill="#a31a2e"),
        path("M150,190 L180,210 V170 Z M810,190 L780,210 V170 Z", fill="#6e0f1d"),
        path("M150,60 Q480,10 810,60 V190 Q480,140 150,190 Z", fill=red),
        path("M170,76 Q480,30 790,76", stroke="#ffd1d1", stroke_width=6, fill="none", opacity=0.7)], filter=sh))
    s.add(sparkle(120, 50, 22))
    s.add(sparkle(860, 40, 18))
    s.save(os.path.join(BG, "banner.svg"))

    s = Svg(200, 200)
    sh = s.shadow(blur=6, dy=6, opacity=0.35)
    s.add(circle(100, 98, 86, fill="#ffffff", filter=sh))
    s.add(circle(100, 98, 74, fill=s.rad([(0, "#fffaf0"), (0.8, "#f3e5cc"), (1, "#e2cca6")], cy=0.4)))
    s.add(gloss(100, 54, 52, 18, s, 0.7))
    s.save(os.path.join(ROOT, "menu/etc/item_round_background.svg"))


def particles():
    out = os.path.join(ROOT, "common/effects")
    s = Svg(64, 64)
    s.add(path(rounded_star(32, 33, 30, 13), fill=s.rad([(0, "#ffffff"), (1, "#e8e8e8")])))
    s.save(os.path.join(out, "star_particle.svg"))
    s = Svg(64, 64)
    s.add(circle(32, 32, 30, fill=s.rad([(0, ("#ffffff", 0.9)), (0.25, ("#ffffff", 0.4)), (1, ("#ffffff", 0))])))
    s.add(sparkle(32, 32, 30))
    s.save(os.path.join(out, "particle_sparkle.svg"))
    s = Svg(64, 64)
    s.add(circle(32, 32, 31, fill=s.rad([(0, ("#ffffff", 0.85)), (0.5, ("#ffffff", 0.45)), (1, ("#ffffff", 0))])))
    s.save(os.path.join(out, "dust_particle.svg"))


def splash():
    s = Svg(1200, 1600)
    sky_scene(s, 3, "#4db8ff", "#e0f6ff", [("#b6e872", "#7cc444"), ("#8fd851", "#56a82c"), ("#6bbf3a", "#3f8f22")])
    s.add(circle(600, 700, 520, fill=s.rad([(0, ("#fff4c2", 0.8)), (1, ("#fff4c2", 0))])))
    emblem(s, 600, 700, 1.25, ((240, 420, 60), (960, 450, 50), (260, 1000, 40), (950, 990, 46)),
           ((380, 330, 34), (840, 1080, 30)))
    s.save(os.path.join(ROOT, "splash.jpg.svg"))


if __name__ == "__main__":
    art_game.faces()
    menu_bg()
    menu_domino()
    menu_ho()
    menu_tower()
    menu_lumberjack()
    logos()
    particles()
    splash()
