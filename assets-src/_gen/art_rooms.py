"""Draws the hidden-object rooms: each room's picture and its findable
objects, each object on the full room canvas where it lies.
python3 assets-src/_gen/art_rooms.py"""

import json
import math
import os
import random

from svg import Svg, circle, ellipse, gloss, path, poly, rect, rounded_star
from art_ui import heart_path

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RW, RH = 1200, 1648
# The findables are drawn a little smaller than the scale each room gives,
# so that they sit in the room rather than on it.
ITEM_SCALE = 0.8


# Findable objects, each drawn about its centre at scale k.
def key(s, k, c="#ffcc33"):
    rim = "#a86a00"
    return [path(heart_path(0, -38, 0.7 * k / k), fill=c, stroke=rim, stroke_width=5),
            rect(-7, -14, 14, 70, 5, fill=c, stroke=rim, stroke_width=4),
            rect(5, 30, 22, 10, 3, fill=c, stroke=rim, stroke_width=3), rect(5, 46, 16, 10, 3, fill=c, stroke=rim, stroke_width=3)]


def lamp(s, k, c="#ff9f6b"):
    return [poly([(-50, -20), (50, -20), (32, -80), (-32, -80)], fill=s.lin([(0, c), (1, "#e0603a")]), stroke="#9a3a1a", stroke_width=4),
            rect(-6, -20, 12, 80, 4, fill="#8a6a4a"), ellipse(0, 62, 42, 12, fill="#6a4a2a")]


def teacup(s, k, c="#7fc8ff"):
    return [path("M-46,-20 H46 Q44,40 0,44 Q-44,40 -46,-20 Z", fill=c, stroke="#2f6fae", stroke_width=4),
            path("M44,-6 Q74,-4 64,20 Q56,34 36,28", stroke="#2f6fae", stroke_width=8, fill="none"),
            ellipse(0, 50, 62, 12, fill="#ffffff", stroke="#2f6fae", stroke_width=4),
            path("M-20,-40 Q-10,-56 -20,-72 M4,-40 Q14,-56 4,-72", stroke="#ffffff", stroke_width=5, fill="none", opacity=0.8)]


def book(s, k, c="#5cb85c"):
    return [rect(-44, -58, 88, 116, 8, fill=c, stroke="#2d6a2d", stroke_width=4),
            rect(-44, -58, 16, 116, 6, fill="#2d6a2d"), rect(-16, -30, 48, 14, 4, fill="#ffe066")]


def clock(s, k, c="#ffd26b"):
    return [circle(0, 0, 56, fill=c, stroke="#9a6a1a", stroke_width=6), circle(0, 0, 44, fill="#fffdf4"),
            path("M0,0 V-30 M0,0 L22,10", stroke="#333333", stroke_width=6, stroke_linecap="round"),
            circle(-40, -52, 14, fill=c, stroke="#9a6a1a", stroke_width=4), circle(40, -52, 14, fill=c, stroke="#9a6a1a", stroke_width=4)]


def umbrella(s, k, c="#e84a6f"):
    return [path("M-70,0 Q-70,-70 0,-70 Q70,-70 70,0 Q52,-16 35,0 Q18,-16 0,0 Q-18,-16 -35,0 Q-52,-16 -70,0 Z", fill=c, stroke="#9a1a3a", stroke_width=4),
            path("M0,0 V60 Q0,76 -16,70", stroke="#5a3a2a", stroke_width=7, fill="none", stroke_linecap="round")]


def apple(s, k, c="#e8323f"):
    return [path("M0,-30 C-30,-50 -58,-20 -50,14 C-44,44 -16,56 0,44 C16,56 44,44 50,14 C58,-20 30,-50 0,-30 Z",
                 fill=s.rad([(0, "#ff8080"), (1, c)], cx=0.4, cy=0.35), stroke="#9a1020", stroke_width=4),
            path("M0,-30 Q2,-52 12,-60", stroke="#6a3a1a", stroke_width=6, fill="none"),
            path("M6,-46 Q30,-66 40,-44 Q20,-34 6,-46 Z", fill="#5cbf2a"), ellipse(-24, -12, 8, 14, fill="#ffffff", opacity=0.5)]


def hat(s, k, c="#6b5bd6"):
    return [ellipse(0, 30, 80, 18, fill=c, stroke="#3a2a8a", stroke_width=4),
            path("M-44,30 V-36 Q-44,-50 0,-50 Q44,-50 44,-36 V30 Z", fill=c, stroke="#3a2a8a", stroke_width=4),
            rect(-44, 4, 88, 16, 0, fill="#ff6b9a")]


def candle(s, k, c="#fff4d6"):
    return [rect(-18, -40, 36, 100, 8, fill=c, stroke="#c9a66b", stroke_width=4),
            path("M0,-44 Q-14,-64 0,-90 Q14,-64 0,-44 Z", fill="#ffb300", stroke="#ff7a00", stroke_width=3),
            ellipse(0, 62, 44, 12, fill="#c9a66b")]


def vase(s, k, c="#4dabf7"):
    return [path("M-30,-30 Q-56,10 -34,60 H34 Q56,10 30,-30 Z", fill=c, stroke="#1f5f9a", stroke_width=4),
            rect(-24, -44, 48, 16, 6, fill=c, stroke="#1f5f9a", stroke_width=4),
            path("M0,-44 V-90", stroke="#3a9a2a", stroke_width=5),
            *[ellipse(0, -104, 9, 16, fill="#ff6b9a", transform=f"rotate({a} 0 -92)") for a in range(0, 360, 72)],
            circle(0, -92, 7, fill="#ffe066")]


def glasses(s, k, c="#333a44"):
    return [circle(-34, 0, 26, fill="#dff6ff", fill_opacity=0.6, stroke=c, stroke_width=7),
            circle(34, 0, 26, fill="#dff6ff", fill_opacity=0.6, stroke=c, stroke_width=7),
            path("M-8,-4 Q0,-12 8,-4 M-60,-6 L-76,-14 M60,-6 L76,-14", stroke=c, stroke_width=6, fill="none")]


def bell(s, k, c="#ffc94a"):
    return [path("M-46,30 Q-42,-44 0,-48 Q42,-44 46,30 Z", fill=c, stroke="#9a6a00", stroke_width=4),
            rect(-54, 26, 108, 14, 7, fill=c, stroke="#9a6a00", stroke_width=4), circle(0, 48, 10, fill="#9a6a00"),
            circle(0, -52, 8, fill="none", stroke="#9a6a00", stroke_width=5)]


def mushroom(s, k, c="#e8423f"):
    return [path("M-20,0 Q-24,46 -16,52 H16 Q24,46 20,0 Z", fill="#fff4e0", stroke="#c9a66b", stroke_width=4),
            path("M-66,6 Q-66,-60 0,-60 Q66,-60 66,6 Z", fill=c, stroke="#9a1a1a", stroke_width=4),
            circle(-30, -24, 10, fill="#ffffff"), circle(16, -38, 8, fill="#ffffff"), circle(34, -10, 9, fill="#ffffff")]


def butterfly(s, k, c="#ff9f1a"):
    return [ellipse(-36, -18, 34, 26, fill=c, stroke="#9a4a00", stroke_width=4, transform="rotate(-20 -36 -18)"),
            ellipse(36, -18, 34, 26, fill=c, stroke="#9a4a00", stroke_width=4, transform="rotate(20 36 -18)"),
            ellipse(-26, 20, 22, 18, fill="#ffd26b", stroke="#9a4a00", stroke_width=4),
            ellipse(26, 20, 22, 18, fill="#ffd26b", stroke="#9a4a00", stroke_width=4),
            ellipse(0, 0, 7, 36, fill="#4a2a1a"), path("M-4,-34 Q-14,-56 -22,-58 M4,-34 Q14,-56 22,-58", stroke="#4a2a1a", stroke_width=3, fill="none")]


def gift(s, k, c="#b197fc"):
    return [rect(-50, -26, 100, 80, 8, fill=c, stroke="#5a3aa8", stroke_width=4),
            rect(-56, -44, 112, 26, 6, fill=c, stroke="#5a3aa8", stroke_width=4),
            rect(-9, -44, 18, 98, 0, fill="#ffe066"),
            path("M0,-44 Q-40,-80 -30,-50 Z M0,-44 Q40,-80 30,-50 Z", fill="#ffe066", stroke="#c99a00", stroke_width=3)]


def place(s, drawer, x, y, k, rot=0, colour=None):
    parts = drawer(s, k) if colour is None else drawer(s, k, colour)
    sh = s.shadow(blur=3, dy=4, opacity=0.3)
    return s.group(parts, transform=f"translate({x},{y}) rotate({rot}) scale({k})", filter=sh)


def frame_picture(s, x, y, w, h):
    """A framed little landscape on the wall."""
    return s.group([rect(x, y, w, h, 8, fill="#c98a4a"), rect(x + 12, y + 12, w - 24, h - 24, 4, fill="#bfe9ff"),
                    path(f"M{x + 12},{y + h - 12} L{x + w * 0.4},{y + h * 0.45} L{x + w * 0.6},{y + h * 0.65} "
                         f"L{x + w * 0.75},{y + h * 0.5} L{x + w - 12},{y + h - 12} Z", fill="#7cc444"),
                    circle(x + w * 0.75, y + h * 0.3, h * 0.1, fill="#ffe066")])


def plant(s, x, y, k=1.0):
    leaves = [ellipse(x + dx * k, y - 90 * k + dy * k, 22 * k, 60 * k, fill="#4fa83a", stroke="#2d6a1f", stroke_width=3,
                      transform=f"rotate({a} {x + dx * k} {y - 90 * k + dy * k})")
              for dx, dy, a in ((-30, 10, -35), (30, 10, 35), (0, -20, 0), (-50, 40, -60), (50, 40, 60))]
    return s.group(leaves + [path(f"M{x - 50 * k},{y - 40 * k} H{x + 50 * k} L{x + 38 * k},{y + 40 * k} H{x - 38 * k} Z",
                                  fill="#e07a4a", stroke="#9a4a22", stroke_width=4)])


def bush(s, x, y, k, colour="#4fa83a"):
    return s.group([circle(x - 50 * k, y, 50 * k), circle(x + 50 * k, y, 55 * k), circle(x, y - 35 * k, 60 * k)],
                   fill=colour)


def wall_and_floor(s, wall_a, wall_b, floor_a, floor_b, floor_y=1180):
    s.add(rect(0, 0, RW, floor_y, 0, fill=s.lin([(0, wall_a), (1, wall_b)])))
    s.add(rect(0, floor_y, RW, RH - floor_y, 0, fill=s.lin([(0, floor_a), (1, floor_b)])))
    s.add(rect(0, floor_y - 14, RW, 24, 0, fill="#ffffff", opacity=0.5))


def room0(s):
    """A cosy living room."""
    wall_and_floor(s, "#ffe3c4", "#f5c99a", "#b97a4a", "#8a5530")
    for x in range(0, RW, 80):
        s.add(rect(x, 0, 40, 1170, 0, fill="#ffffff", opacity=0.12))
    for y in range(1200, RH, 70):
        s.add(rect(0, y, RW, 4, 0, fill="#6a3a1a", opacity=0.35))
    s.add(rect(680, 300, 420, 420, 24, fill="#aee3ff", stroke="#ffffff", stroke_width=28))
    s.add(path("M890,300 V720 M680,510 H1100", stroke="#ffffff", stroke_width=16))
    s.add(cloudish(s, 800, 420))
    s.add(rect(90, 640, 460, 40, 10, fill="#9a6a3a"))  # shelf
    s.add(rect(120, 480, 60, 160, 6, fill="#d9534f"))
    s.add(rect(190, 500, 50, 140, 6, fill="#5bc0de"))
    s.add(rect(60, 930, 620, 250, 60, fill="#6f9ad8"))  # sofa
    s.add(rect(40, 860, 110, 320, 50, fill="#5a82c0"))
    s.add(rect(590, 860, 110, 320, 50, fill="#5a82c0"))
    s.add(rect(110, 960, 220, 120, 40, fill="#87acea"))
    s.add(rect(380, 960, 220, 120, 40, fill="#87acea"))
    s.add(ellipse(640, 1430, 460, 120, fill="#e87a6a", opacity=0.85))
    s.add(ellipse(640, 1430, 360, 86, fill="#ffb08a", opacity=0.7))
    s.add(frame_picture(s, 90, 200, 240, 190))
    s.add(frame_picture(s, 370, 250, 150, 120))
    s.add(plant(s, 1130, 1180, 1.1))
    for x in range(260, 1030, 90):
        s.add(rect(x, 1410, 40, 40, 10, fill="#ffffff", opacity=0.25, transform=f"rotate(45 {x + 20} 1430)"))
    s.add(rect(110, 960, 220, 120, 40, fill="#ffffff", opacity=0.12))
    s.add(rect(780, 1000, 300, 30, 10, fill="#8a5530"))  # side table
    s.add(rect(800, 1030, 20, 150, 6, fill="#6a3a1a"))
    s.add(rect(1040, 1030, 20, 150, 6, fill="#6a3a1a"))
    # Look-alikes that belong to the room: tapping them is a mistake.
    s.add(place(s, teacup, 1000, 975, 0.5, 0, "#e87a9a"))
    s.add(place(s, book, 250, 590, 0.55, 4, "#f0a030"))
    s.add(place(s, candle, 640, 1150, 0.5, 0, "#bfe0ff"))
    s.add(place(s, clock, 1150, 760, 0.45, 0, "#b8c4d0"))
    return [("Heart Key", key, 900, 1400, 0.9, 20), ("Lamp", lamp, 930, 900, 1.1, 0),
            ("Teacup", teacup, 230, 1480, 0.8, 0), ("Book", book, 330, 580, 0.8, -8),
            ("Clock", clock, 560, 420, 0.9, 0), ("Umbrella", umbrella, 1080, 1280, 0.8, -30),
            ("Glasses", glasses, 500, 1030, 0.7, 0), ("Candle", candle, 420, 560, 0.8, 0),
            ("Apple", apple, 860, 985, 0.6, 0), ("Bell", bell, 160, 1240, 0.6, -20),
            ("Mushroom", mushroom, 560, 1580, 0.6, 0), ("Gift", gift, 1120, 1560, 0.6, 10)]


def cloudish(s, x, y):
    return s.group([ellipse(x, y, 70, 28), circle(x - 30, y - 14, 26), circle(x + 12, y - 26, 34)], fill="#ffffff", opacity=0.9)


def room1(s):
    """A sunny kitchen."""
    wall_and_floor(s, "#e9f7ef", "#c8ead6", "#f0e0c8", "#d9c2a0", floor_y=1220)
    for y in range(760, 1200, 60):
        for x in range((y // 60) % 2 * 30, RW, 60):
            s.add(rect(x + 2, y + 2, 56, 56, 6, fill="#ffffff", opacity=0.5))
    s.add(rect(40, 280, 480, 300, 20, fill="#ffd9a8", stroke="#c98a4a", stroke_width=10))  # cupboards
    s.add(path("M280,280 V580", stroke="#c98a4a", stroke_width=10))
    s.add(rect(680, 300, 440, 360, 24, fill="#bfe9ff", stroke="#ffffff", stroke_width=26))
    s.add(cloudish(s, 860, 420))
    s.add(rect(0, 1020, RW, 40, 0, fill="#c98a4a"))  # counter
    s.add(rect(0, 1060, RW, 160, 0, fill="#ffd9a8"))
    for x in range(60, RW, 240):
        s.add(rect(x, 1080, 200, 120, 12, fill="none", stroke="#c98a4a", stroke_width=6))
    s.add(ellipse(600, 1460, 380, 90, fill="#7fbf7f", opacity=0.6))
    for i, x in enumerate((90, 170, 250, 330, 410)):  # hanging utensils
        s.add(path(f"M{x},640 V{700 + (i % 2) * 30}", stroke="#8a93a6", stroke_width=6))
        s.add(circle(x, 720 + (i % 2) * 30, 24 if i % 2 else 18, fill="#b8c4d0", stroke="#6a7580", stroke_width=4))
    s.add(rect(60, 620, 400, 14, 6, fill="#8a5530"))
    s.add(plant(s, 760, 650, 0.6))
    s.add(plant(s, 1040, 650, 0.6))
    s.add(ellipse(520, 1000, 110, 30, fill="#ffffff", stroke="#c9a66b", stroke_width=5))  # fruit bowl
    for dx, c in ((-50, "#ffb300"), (0, "#7ed321"), (50, "#ff7a1a")):
        s.add(circle(520 + dx, 980, 26, fill=c))
    s.add(place(s, teacup, 720, 985, 0.5, 0, "#7ed321"))
    s.add(place(s, candle, 420, 570, 0.5, 0, "#b8c4d0"))
    s.add(place(s, apple, 120, 1560, 0.5, 0, "#7ed321"))
    s.add(place(s, bell, 240, 740, 0.45, -10, "#b8c4d0"))
    return [("Apple", apple, 860, 960, 0.9, 0), ("Teacup", teacup, 160, 980, 0.8, 0, "#ff9f6b"),
            ("Bell", bell, 400, 720, 0.8, 10), ("Vase", vase, 1040, 920, 0.9, 0),
            ("Candle", candle, 600, 520, 0.8, 0, "#ffe0f0"), ("Book", book, 1000, 1400, 0.8, 80, "#e8423f"),
            ("Mushroom", mushroom, 300, 1420, 0.8, 0), ("Gift", gift, 620, 1380, 0.8, -10),
            ("Glasses", glasses, 330, 1140, 0.6, 0), ("Heart Key", key, 820, 820, 0.6, 30),
            ("Clock", clock, 160, 420, 0.6, 0), ("Umbrella", umbrella, 1110, 1560, 0.6, -20)]


def room2(s):
    """A summer garden."""
    s.add(rect(0, 0, RW, RH, 0, fill=s.lin([(0, "#7ed0ff"), (0.6, "#d8f3ff"), (1, "#d8f3ff")])))
    s.add(cloudish(s, 260, 340))
    s.add(cloudish(s, 900, 420))
    s.add(path("M0,900 Q300,820 600,900 T1200,880 V1648 H0 Z", fill=s.lin([(0, "#9be36b"), (1, "#4f9d2c")])))
    for x in range(0, RW, 70):
        s.add(rect(x, 860, 44, 200, 12, fill="#fff4e0", stroke="#c9a66b", stroke_width=4))
    s.add(rect(0, 920, RW, 20, 0, fill="#e8d6b8"))
    s.add(circle(1080, 140, 80, fill="#fff3a0"))
    s.add(circle(1080, 140, 130, fill="#fff3a0", opacity=0.3))
    s.add(circle(180, 700, 120, fill=s.rad([(0, "#9be36b"), (1, "#3f8f22")], cy=0.35)))
    s.add(rect(165, 760, 30, 200, 10, fill="#8a5a2a"))
    s.add(bush(s, 420, 1060, 0.9))
    s.add(bush(s, 1000, 1120, 1.0, "#5cbf2a"))
    s.add(rect(700, 1150, 240, 26, 8, fill="#c98a4a"))  # bench
    s.add(rect(700, 1110, 240, 20, 8, fill="#c98a4a"))
    s.add(rect(716, 1176, 16, 50, 4, fill="#8a5a2a"))
    s.add(rect(908, 1176, 16, 50, 4, fill="#8a5a2a"))
    s.add(circle(1000, 640, 170, fill=s.rad([(0, "#9be36b"), (1, "#3f8f22")], cy=0.35)))
    s.add(rect(980, 720, 40, 300, 10, fill="#8a5a2a"))
    s.add(path("M520,1648 Q560,1300 600,1100 Q640,1300 700,1648 Z", fill="#e8d6b8"))
    rng = random.Random(4)
    for _ in range(40):
        x, y = rng.uniform(20, RW - 20), rng.uniform(1100, RH - 20)
        s.add(circle(x, y, rng.uniform(6, 12), fill=rng.choice(["#ff6b9a", "#ffe066", "#ffffff", "#b197fc"])))
    s.add(place(s, butterfly, 700, 430, 0.5, 15, "#7fc8ff"))
    s.add(place(s, mushroom, 1130, 1330, 0.5, 0, "#e8423f"))
    s.add(place(s, apple, 150, 690, 0.45, 0))
    s.add(place(s, apple, 230, 650, 0.45, 0))
    return [("Butterfly", butterfly, 300, 620, 0.9, -10), ("Mushroom", mushroom, 160, 1300, 0.9, 0, "#ff9f1a"),
            ("Watering Bell", bell, 860, 1240, 0.8, -15, "#7fc8ff"), ("Apple", apple, 1000, 760, 0.7, 0),
            ("Straw Hat", hat, 420, 1500, 0.8, 12, "#ffd26b"), ("Umbrella", umbrella, 760, 1480, 0.9, 20, "#4dabf7"),
            ("Gift", gift, 1080, 1500, 0.7, 0, "#ff6b6b"), ("Heart Key", key, 560, 1000, 0.7, -40, "#ff9ab8"),
            ("Teacup", teacup, 780, 1085, 0.5, 0), ("Book", book, 90, 1560, 0.55, -70),
            ("Glasses", glasses, 300, 1140, 0.55, 10), ("Candle", candle, 1110, 1090, 0.55, 0)]


def build(index, drawer):
    folder = os.path.join(ROOT, "games/hiddenObject", f"room{index}.room")
    os.makedirs(folder, exist_ok=True)
    for f in os.listdir(folder):
        os.remove(os.path.join(folder, f))
    bg = Svg(RW, RH)
    items = drawer(bg)
    bg.save(os.path.join(folder, "bg.svg"))
    listing = []
    for n, item in enumerate(items):
        name, fn, x, y, k, rot = item[:6]
        k *= ITEM_SCALE
        colour = item[6] if len(item) > 6 else None
        s = Svg(RW, RH)
        s.add(place(s, fn, x, y, k, rot, colour))
        file = f"item_{n}_{fn.__name__}.svg"
        s.save(os.path.join(folder, file))
        listing.append({"name": name, "svg": file})
    with open(os.path.join(folder, "room.json"), "w") as f:
        json.dump({"index": index, "items": listing}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    build(0, room0)
    build(1, room1)
    build(2, room2)
