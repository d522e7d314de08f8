"""Writes the tutorial animations' keyframed timelines (and the little art
they need of their own). The bundler turns each into a zip.
python3 assets-src/_gen/art_anims.py"""

import json
import os

from svg import Svg, rect

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOMINO = os.path.join(ROOT, "games/domino/animations")
LUMBER = os.path.join(ROOT, "games/lumberjack/animations")
W, H = 800, 600

GAME = "../../game/etc/game.atlas/"
UI_GAME = "../../ui/game/etc/ui_game.atlas/"
EFFECTS = "../../../../common/effects/"
K = 0.7           # board scale inside the clip
CELL = 170 * K    # one board cell
HALF = 71 * K     # from a tile's centre to a face's centre


def textures(extra=()):
    names = ["piece_v_outside", "piece_v_inside", "hole_v_2", "bonus_bg", "piece_v_locked", "bomb_red_timer",
             "icon_lock", "button_blank", "unlocked_arrow"] + [f"layer_{i}" for i in range(6)] + \
            [f"bonus_{b}_{s}" for b in ("coins", "key", "life") for s in ("empty", "full")]
    out = {n: GAME + n + ".svg" for n in names}
    out["hand_tap"] = UI_GAME + "hand_tap.svg"
    out["star_particle"] = EFFECTS + "star_particle.svg"
    out["dust_particle"] = EFFECTS + "dust_particle.svg"
    out.update(dict(extra))
    return out


def part(name, texture, keys, pivot=None, hold=False):
    p = {"part": name, "texture": texture, "keys": keys}
    if pivot is not None:
        p["pivot"] = pivot
    if hold:
        p["hold"] = True
    return p


def group(prefix, members, keys, hold=False):
    """Parts that move together: members are (name, texture, dx, dy, scale) at group scale 1."""
    parts = []
    for name, texture, dx, dy, scale in members:
        mkeys = []
        for k in keys:
            g = k.get("scale", 1)
            mk = dict(k)
            if "x" in k:
                mk["x"] = k["x"] + dx * g
            if "y" in k:
                mk["y"] = k["y"] + dy * g
            mk["scale"] = scale * g
            mkeys.append(mk)
        parts.append(part(f"{prefix}_{name}", texture, mkeys, hold=hold))
    return parts


def tile(prefix, faces, keys, confirmed=False, hold=False):
    body = "piece_v_inside" if confirmed else "piece_v_outside"
    return group(prefix, [("body", body, 0, 0, K), ("top", f"layer_{faces[0]}", 0, -HALF, K * 0.85),
                          ("bottom", f"layer_{faces[1]}", 0, HALF, K * 0.85)], keys, hold=hold)


def hand(keys):
    return part("hand", "hand_tap", keys, pivot=[43, 35])


def burst(prefix, x, y, t, n=6, texture="star_particle", spread=90, size=0.8):
    parts = []
    import math
    for i in range(n):
        a = math.radians(i * 360 / n + 15)
        parts.append(part(f"{prefix}{i}", texture, [
            {"t": t, "x": x, "y": y, "scale": 0.2, "alpha": 1, "rotation": 0},
            {"t": t + 0.6, "x": x + spread * math.cos(a), "y": y + spread * math.sin(a), "scale": size, "alpha": 0,
             "rotation": 180, "ease": "out"}]))
    return parts


def panel_svg(folder):
    s = Svg(W, H)
    s.add(rect(10, 10, W - 20, H - 20, 48, fill=s.lin([(0, "#d9f1ff"), (1, "#a9d8f2")]), stroke="#ffffff", stroke_width=6))
    s.add(rect(40, 430, W - 80, 130, 30, fill="#7fb8dc", opacity=0.6))
    s.save(os.path.join(folder, "panel.svg"))


def write(folder, name, duration, parts, extra_textures=()):
    path = os.path.join(folder, name + ".anim")
    os.makedirs(path, exist_ok=True)
    if folder == DOMINO:
        panel_svg(path)
    spec = {"fps": 40, "width": W, "height": H, "duration": duration,
            "textures": textures(extra_textures) if folder == DOMINO else dict(extra_textures), "parts": parts}
    with open(os.path.join(path, "timeline.json"), "w") as f:
        json.dump(spec, f, indent=1)
        f.write("\n")


def static(name, texture, x, y, scale=K, end=None):
    return part(name, texture, [{"t": 0, "x": x, "y": y, "scale": scale}], hold=True)


def backdrop():
    return [static("panel", "panel", W / 2, H / 2, 1)]


CY = 230  # the board row's centre


def tutorial_1():
    # Drag a tile from the tray into the empty slot between two matching tiles.
    sx = W / 2
    parts = backdrop() + [static("slot", "hole_v_2", sx, CY)]
    parts += tile("left", (1, 2), [{"t": 0, "x": sx - CELL, "y": CY}], confirmed=True, hold=True)
    parts += tile("right", (1, 2), [{"t": 0, "x": sx + CELL, "y": CY}], confirmed=True, hold=True)
    tray = {"x": sx, "y": 495, "scale": 0.75}
    moving = [{"t": 0, **tray}, {"t": 1.1, **tray}, {"t": 1.25, "x": sx, "y": 480, "scale": 0.8},
              {"t": 2.2, "x": sx, "y": CY, "scale": 1}, {"t": 3.6, "x": sx, "y": CY, "scale": 1},
              {"t": 3.9, "x": sx, "y": CY, "scale": 1, "alpha": 0}]
    parts += tile("piece", (1, 2), moving)
    parts += burst("star", sx, CY, 2.25)
    parts.append(hand([{"t": 0, "x": 640, "y": 640, "alpha": 0}, {"t": 0.3, "x": 640, "y": 640, "alpha": 1},
                       {"t": 1.0, "x": sx + 10, "y": 500}, {"t": 1.2, "x": sx + 10, "y": 500, "scale": 0.85},
                       {"t": 2.2, "x": sx + 10, "y": CY + 5, "scale": 0.85}, {"t": 2.4, "scale": 1},
                       {"t": 3.0, "x": 660, "y": 640, "alpha": 0}]))
    write(DOMINO, "Tutorial_1", 4.0, parts)


def tutorial_2():
    # Surround the bonus with tiles and it fills up, then flies away.
    sx = W / 2
    parts = backdrop() + [static("slot", "hole_v_2", sx, CY)]
    for i, (x, t) in enumerate(((sx - CELL, 0.3), (sx + CELL, 1.0))):
        parts += tile(f"t{i}", (i * 3, i * 3 + 1), [{"t": 0, "x": x, "y": 520, "scale": 0.7, "alpha": 0},
                                                    {"t": t, "x": x, "y": 520, "scale": 0.7, "alpha": 1},
                                                    {"t": t + 0.5, "x": x, "y": CY, "scale": 1}], hold=True)
    fly = [{"t": 0, "x": sx, "y": CY, "scale": 0.8}, {"t": 2.2, "x": sx, "y": CY, "scale": 0.8},
           {"t": 2.5, "x": sx, "y": CY, "scale": 1.05}, {"t": 3.3, "x": sx + 220, "y": 60, "scale": 0.5, "alpha": 0}]
    parts += group("bonus", [("bg", "bonus_bg", 0, 0, 1), ("empty", "bonus_coins_empty", 0, 0, 1)], fly)
    parts.append(part("bonus_full", "bonus_coins_full", [
        {"t": 0, "x": sx, "y": CY, "scale": 0.8, "alpha": 0}, {"t": 0.8, "alpha": 0.4}, {"t": 1.5, "alpha": 1},
        {"t": 2.2, "x": sx, "y": CY, "scale": 0.8}, {"t": 2.5, "x": sx, "y": CY, "scale": 1.05},
        {"t": 3.3, "x": sx + 220, "y": 60, "scale": 0.5, "alpha": 0}]))
    parts += burst("spark", sx, CY, 2.4, n=8, spread=120)
    write(DOMINO, "Tutorial_2", 4.0, parts)


def tutorial_3():
    # A freed key flies to the locked slot and opens it.
    kx, lx = 240, 560
    parts = backdrop() + [static("slot_key", "hole_v_2", kx, CY), static("slot_lock", "hole_v_2", lx, CY)]
    parts += group("key", [("bg", "bonus_bg", 0, 0, 0.8), ("full", "bonus_key_full", 0, 0, 0.8)], [
        {"t": 0, "x": kx, "y": CY}, {"t": 1.0, "x": kx, "y": CY, "scale": 1.15}, {"t": 1.3, "x": kx, "y": CY, "scale": 1},
        {"t": 2.2, "x": lx, "y": CY - 40, "scale": 0.9}, {"t": 2.4, "x": lx, "y": CY, "scale": 0.6, "alpha": 0}])
    lock = [{"t": 0, "x": lx, "y": CY + 10}, {"t": 2.3, "x": lx, "y": CY + 10, "scale": 1, "alpha": 1},
            {"t": 2.8, "x": lx, "y": CY - 20, "scale": 1.2, "alpha": 0}]
    parts += group("lock", [("cover", "piece_v_locked", 0, -10, K), ("disc", "bomb_red_timer", 0, 0, 0.7),
                            ("icon", "icon_lock", 0, 0, 0.7)], lock)
    parts += burst("spark", lx, CY, 2.4, n=8, spread=110)
    parts += tile("piece", (4, 5), [{"t": 2.9, "x": lx, "y": 520, "scale": 0.7, "alpha": 0},
                                    {"t": 3.2, "x": lx, "y": 520, "scale": 0.7, "alpha": 1},
                                    {"t": 3.8, "x": lx, "y": CY, "scale": 1}], hold=True)
    write(DOMINO, "Tutorial_3", 4.6, parts)


def tutorial_4():
    # A bomb's timer runs down; taken too late, it bursts.
    sx = W / 2
    parts = backdrop() + [static("slot", "hole_v_2", sx, CY)]
    pulse = [{"t": 0, "x": sx, "y": CY, "scale": 0.85}]
    t, period = 0.0, 0.5
    while t < 2.6:
        pulse += [{"t": t + period / 2, "scale": 0.95}, {"t": t + period, "scale": 0.85}]
        t += period
        period = max(0.16, period * 0.8)
    pulse += [{"t": 2.8, "x": sx, "y": CY, "scale": 1.1, "alpha": 0}]
    parts += group("bomb", [("bg", "bonus_bg", 0, 0, 1), ("disc", "bomb_red_timer", 0, 0, 0.9),
                            ("life", "bonus_life_full", 0, 0, 0.75)], pulse)
    parts += burst("dust", sx, CY, 2.75, n=7, texture="dust_particle", spread=150, size=2.4)
    parts += burst("star", sx, CY, 2.8, n=5, spread=200)
    write(DOMINO, "Tutorial_4", 4.0, parts)


def tutorial_5():
    # One tap on the automove button moves a difficult tile by itself.
    sx = W / 2
    parts = backdrop() + [static("slot", "hole_v_2", sx, CY)]
    parts += tile("left", (0, 3), [{"t": 0, "x": sx - CELL, "y": CY}], confirmed=True, hold=True)
    parts += tile("right", (0, 3), [{"t": 0, "x": sx + CELL, "y": CY}], confirmed=True, hold=True)
    parts.append(part("button", "button_blank", [{"t": 0, "x": 640, "y": 500, "scale": 0.8},
                                                 {"t": 0.9, "scale": 0.8}, {"t": 1.0, "scale": 0.7},
                                                 {"t": 1.15, "scale": 0.8}], hold=True))
    parts.append(part("button_icon", "unlocked_arrow", [{"t": 0, "x": 640, "y": 496, "scale": 1.6, "rotation": -90}],
                      hold=True))
    parts += tile("piece", (0, 3), [{"t": 0, "x": 260, "y": 495, "scale": 0.75}, {"t": 1.2, "x": 260, "y": 495, "scale": 0.75},
                                    {"t": 2.2, "x": sx, "y": CY, "scale": 1}, {"t": 3.4, "x": sx, "y": CY, "scale": 1},
                                    {"t": 3.7, "x": sx, "y": CY, "alpha": 0}])
    parts += burst("star", sx, CY, 2.25)
    parts.append(hand([{"t": 0, "x": 720, "y": 640, "alpha": 0}, {"t": 0.3, "alpha": 1},
                       {"t": 0.9, "x": 650, "y": 510, "scale": 1}, {"t": 1.0, "scale": 0.85},
                       {"t": 1.2, "scale": 1}, {"t": 1.8, "x": 740, "y": 660, "alpha": 0}]))
    write(DOMINO, "Tutorial_5", 4.0, parts)


def tutorial_zoom():
    # A double tap zooms the board in; another zooms it back out.
    sx = W / 2
    board = []
    for i, faces in enumerate(((0, 1), (2, 3), (4, 5))):
        board.append((f"tile{i}_body", "piece_v_inside", (i - 1) * CELL, 0, K))
        board.append((f"tile{i}_top", f"layer_{faces[0]}", (i - 1) * CELL, -HALF, K * 0.85))
        board.append((f"tile{i}_bottom", f"layer_{faces[1]}", (i - 1) * CELL, HALF, K * 0.85))
    zoom = [{"t": 0, "x": sx, "y": 280, "scale": 1}, {"t": 1.0, "scale": 1}, {"t": 1.5, "scale": 1.5},
            {"t": 2.6, "scale": 1.5}, {"t": 3.1, "scale": 1}]
    parts = backdrop() + group("board", board, zoom, hold=True)
    taps = [{"t": 0, "x": 560, "y": 420, "alpha": 0}, {"t": 0.3, "alpha": 1, "scale": 1}]
    for start in (0.5, 2.1):
        taps += [{"t": start, "scale": 1}, {"t": start + 0.1, "scale": 0.8}, {"t": start + 0.2, "scale": 1},
                 {"t": start + 0.3, "scale": 0.8}, {"t": start + 0.4, "scale": 1}]
    taps += [{"t": 3.4, "x": 620, "y": 520, "alpha": 0}]
    parts.append(hand(taps))
    write(DOMINO, "Tutorial_zoom", 3.8, parts)


def tutorial_lumberjack():
    # Chop on one side, the tree drops a segment; switch sides to dodge a branch.
    tex = {"trunk": "../../etc/game_lumberjack.atlas/trunk.svg", "twig": "../../etc/game_lumberjack.atlas/twig.svg",
           "lumberjack": "../../etc/game_lumberjack.atlas/lumberjack.svg",
           "lumberjack_chop": "../../etc/game_lumberjack.atlas/lumberjack_chop.svg",
           "ground": "ground.svg"}
    folder = os.path.join(LUMBER, "Tutorial_lumberjack.anim")
    os.makedirs(folder, exist_ok=True)
    # The ground only under the tree and the lumberjack's two places: the
    # popup shifts this clip left, and a clip as wide as the frame would
    # leave the panel's band.
    gw = 520
    s = Svg(gw, 80)
    s.add(rect(0, 0, gw, 80, 0, fill="#853A59"))
    s.save(os.path.join(folder, "ground.svg"))
    k, tx, seg = 0.6, W / 2, 150 * 0.6
    ground = 540
    parts = [static("ground", "ground", W / 2, ground + 40, 1)]
    # Five segments: after each chop every segment drops one step.
    chops = (0.8, 2.2)
    for i in range(5):
        keys = [{"t": 0, "x": tx, "y": ground - seg * (i + 0.5), "scale": k}]
        for n, c in enumerate(chops):
            if i == n:  # the bottom segment at this chop flies off
                keys += [{"t": c, "x": tx, "y": ground - seg * 0.5}, {"t": c + 0.4, "x": tx - 300 if n == 0 else tx + 300, "y": ground - seg * 2, "alpha": 0, "ease": "out"}]
                break
            keys += [{"t": c + 0.05}, {"t": c + 0.2, "y": ground - seg * (i - n - 0.5)}]
        parts.append(part(f"trunk{i}", "trunk", keys, hold=i >= len(chops)))
        if i == 2:  # a branch on the left: the lumberjack moves right before it comes down
            bkeys = []
            for kk in keys:
                b = dict(kk)
                if "x" in b:
                    b["x"] = b["x"] - (110 + 125) * k
                bkeys.append(b)
            parts.append(part("branch", "twig", bkeys, hold=True))
    man_left = {"x": tx - 230, "y": ground - 114, "scaleX": k, "scaleY": k}
    man_right = {"x": tx + 230, "y": ground - 114, "scaleX": -k, "scaleY": k}
    parts.append(part("lumberjack", "lumberjack", [{"t": 0, **man_left}, {"t": 0.7, **man_left}, {"t": 0.7, "texture": "lumberjack_chop", "ease": "step"},
                                                    {"t": 0.95, "texture": "lumberjack", "ease": "step"},
                                                    {"t": 1.6, **man_left}, {"t": 1.7, **man_right, "ease": "step"},
                                                    {"t": 2.1, "texture": "lumberjack_chop", "ease": "step"},
                                                    {"t": 2.35, "texture": "lumberjack", "ease": "step"}, {"t": 3.2}]))
    parts.append(hand([{"t": 0, "x": 180, "y": 420, "alpha": 0}, {"t": 0.4, "alpha": 1, "scale": 1},
                       {"t": 0.7, "scale": 0.8}, {"t": 0.9, "scale": 1}, {"t": 1.4, "x": 620, "y": 420},
                       {"t": 2.0, "scale": 1}, {"t": 2.1, "scale": 0.8}, {"t": 2.3, "scale": 1},
                       {"t": 3.0, "x": 700, "y": 560, "alpha": 0}]))
    tex["hand_tap"] = "../../../domino/ui/game/etc/ui_game.atlas/hand_tap.svg"
    write(LUMBER, "Tutorial_lumberjack", 3.6, parts, tex.items())


if __name__ == "__main__":
    tutorial_1()
    tutorial_2()
    tutorial_3()
    tutorial_4()
    tutorial_5()
    tutorial_zoom()
    tutorial_lumberjack()
