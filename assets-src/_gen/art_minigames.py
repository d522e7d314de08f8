"""Draws the mini-games' atlases: game_tower, game_lumberjack, game_elevator.
python3 assets-src/_gen/art_minigames.py"""

import os

from svg import Svg, circle, ellipse, gloss, path, poly, rect, rounded_star

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOWER = os.path.join(ROOT, "games/tower/etc/game_tower.atlas")
LUMBER = os.path.join(ROOT, "games/lumberjack/etc/game_lumberjack.atlas")
ELEVATOR = os.path.join(ROOT, "games/elevator/game_elevator.atlas")


def tower():
    # A block of the tower: white, tinted along the tower's colour ramp.
    s = Svg(600, 100)
    s.add(rect(0, 0, 600, 100, 0, fill=s.lin([(0, "#ffffff"), (0.7, "#efefef"), (1, "#c8c8c8")])))
    s.add(rect(0, 0, 600, 10, 0, fill="#ffffff"))
    for x in range(40, 600, 120):
        s.add(rect(x, 30, 60, 40, 8, fill="#d9d9d9"))
    s.add(rect(0, 92, 600, 8, 0, fill="#a8a8a8"))
    s.save(os.path.join(TOWER, "wall.svg"))

    s = Svg(320, 160)
    s.add(s.group([ellipse(160, 110, 140, 42), circle(96, 88, 52), circle(170, 64, 62), circle(236, 96, 44)],
                  fill="#ffffff"))
    s.add(ellipse(160, 128, 120, 18, fill="#dbe9f5", opacity=0.7))
    s.save(os.path.join(TOWER, "cloud.svg"))

    s = Svg(64, 110)
    sh = s.shadow(blur=2, dy=2)
    s.add(s.group([rect(20, 60, 10, 46, 4, fill="#3a4a8a"), rect(34, 60, 10, 46, 4, fill="#3a4a8a"),
                   rect(14, 34, 36, 36, 12, fill="#ff6b6b"), circle(32, 22, 16, fill="#ffd6b0"),
                   path("M16,18 Q32,0 48,18 Z", fill="#6b3f1f"), circle(27, 22, 2.5, fill="#333"),
                   circle(37, 22, 2.5, fill="#333")], filter=sh))
    s.save(os.path.join(TOWER, "tinyguy.svg"))

    for name, w, h, top in (("tree1", 160, 270, "#5cbf2a"), ("tree2", 130, 210, "#7ed321")):
        s = Svg(w, h)
        s.add(rect(w / 2 - 10, h * 0.55, 20, h * 0.45, 6, fill="#8a5a2a"))
        s.add(circle(w / 2, h * 0.36, w * 0.42, fill=s.rad([(0, "#b6f07a"), (1, top)], cy=0.3)))
        s.add(circle(w * 0.3, h * 0.48, w * 0.24, fill=top))
        s.add(circle(w * 0.72, h * 0.46, w * 0.22, fill=top))
        s.add(gloss(w * 0.42, h * 0.2, w * 0.2, h * 0.07, s, 0.5))
        s.save(os.path.join(TOWER, name + ".svg"))


def lumberjack():
    s = Svg(220, 152)
    bark = s.lin([(0, "#7a4a22"), (0.5, "#a8703c"), (1, "#6a3c18")], x2=1, y2=0)
    s.add(rect(0, 0, 220, 152, 0, fill=bark))
    for x in (40, 95, 150, 190):
        s.add(path(f"M{x},0 Q{x + 10},76 {x - 4},152", stroke="#5a3012", stroke_width=5, fill="none", opacity=0.6))
    s.save(os.path.join(LUMBER, "trunk.svg"))
    for name, leaves in (("twig", 3), ("twig_2", 2)):
        s = Svg(250, 90)
        s.add(path("M250,50 Q150,56 20,40", stroke="#6a3c18", stroke_width=22, fill="none", stroke_linecap="round"))
        s.add(path("M120,48 Q90,20 60,14", stroke="#6a3c18", stroke_width=10, fill="none", stroke_linecap="round"))
        for i in range(leaves):
            x = 30 + i * 60
            s.add(ellipse(x, 30 + (i % 2) * 20, 30, 16, fill="#5cbf2a", stroke="#2f7a16", stroke_width=3,
                          transform=f"rotate({-20 + i * 15} {x} 40)"))
        s.save(os.path.join(LUMBER, name + ".svg"))

    def man(axe_up):
        s = Svg(300, 380)
        sh = s.shadow(blur=3, dy=4)
        parts = [rect(104, 250, 34, 120, 12, fill="#2f4a8a"), rect(150, 250, 34, 120, 12, fill="#2f4a8a"),
                 rect(96, 356, 48, 22, 8, fill="#4a2a12"), rect(146, 356, 48, 22, 8, fill="#4a2a12"),
                 rect(90, 130, 110, 140, 30, fill="#d9342b"),
                 path("M90,170 H200 M90,210 H200 M125,130 V270 M165,130 V270", stroke="#8a1a14", stroke_width=6),
                 circle(145, 90, 46, fill="#ffd0a0"),
                 path("M100,86 Q104,36 145,36 Q186,36 190,86 Q170,60 145,60 Q120,60 100,86 Z", fill="#e84a1a"),
                 path("M104,104 Q145,150 186,104 Q180,136 145,140 Q110,136 104,104 Z", fill="#8a4a1a"),
                 circle(132, 88, 5, fill="#333"), circle(160, 88, 5, fill="#333")]
        if axe_up:
            parts += [path("M196,160 L250,40", stroke="#8a5a2a", stroke_width=16, stroke_linecap="round"),
                      path("M230,30 Q270,0 292,40 Q262,70 240,60 Z", fill="#cfd8e0", stroke="#6a7580", stroke_width=5),
                      circle(196, 164, 18, fill="#ffd0a0")]
        else:
            parts += [path("M196,180 L296,214", stroke="#8a5a2a", stroke_width=16, stroke_linecap="round"),
                      path("M270,170 Q300,180 296,226 Q262,236 256,206 Z", fill="#cfd8e0", stroke="#6a7580", stroke_width=5),
                      circle(200, 182, 18, fill="#ffd0a0")]
        s.add(s.group(parts, filter=sh))
        return s
    man(True).save(os.path.join(LUMBER, "lumberjack.svg"))
    man(False).save(os.path.join(LUMBER, "lumberjack_chop.svg"))


def elevator():
    s = Svg(470, 1000)
    s.add(rect(0, 0, 470, 1000, 0, fill=s.lin([(0, "#3a3f4a"), (0.5, "#5a6070"), (1, "#3a3f4a")], x2=1, y2=0)))
    for y in range(0, 1000, 125):
        s.add(rect(0, y, 470, 10, 0, fill="#2a2e36"))
    s.add(rect(60, 0, 14, 1000, 0, fill="#8a93a6"))
    s.add(rect(396, 0, 14, 1000, 0, fill="#8a93a6"))
    s.save(os.path.join(ELEVATOR, "shaft.svg"))

    s = Svg(69, 384)
    s.add(rect(0, 0, 69, 384, 16, fill=s.lin([(0, "#d9342b"), (0.5, "#ff7a6b"), (1, "#a8201a")], x2=1, y2=0)))
    s.add(rect(0, 0, 69, 60, 16, fill="#cfd8e0"))
    s.add(rect(0, 324, 69, 60, 16, fill="#cfd8e0"))
    s.save(os.path.join(ELEVATOR, "magnet.svg"))

    s = Svg(300, 440)
    s.add(rect(0, 0, 300, 440, 30, fill=s.lin([(0, "#f0f4f8"), (1, "#b8c4d0")]), stroke="#6a7580", stroke_width=8))
    s.add(rect(20, 20, 260, 384, 16, fill="#2a2e36"))
    s.add(path("M150,404 V436", stroke="#6a7580", stroke_width=6))
    s.add(circle(150, -4, 18, fill="#6a7580"))
    s.save(os.path.join(ELEVATOR, "elevator.svg"))


if __name__ == "__main__":
    tower()
    lumberjack()
    elevator()
