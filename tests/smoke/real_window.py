#!/usr/bin/env python3
"""The game in a real X window: hub, domino menu, practice, one tile dragged
with the mouse from the tray onto its slot, then a clean quit.

    real_window.py GAME [--keep DIR]

Runs the game binary GAME under a private Xvfb display and plays it with
xdotool as a player would (the pointer pressed, moved in small steps, let
go), watching the window with ImageMagick's import. Every wait polls the
screen or the game's log against a deadline; the game and Xvfb die with
this script however it ends. Exits 77 (a skip) when Xvfb, xdotool or import
is missing or cannot start. --keep DIR keeps the screenshots and the log.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TITLE = "Domino Gardens"
SCREEN = "800x1000x24"
WAIT = float(os.environ.get("ZU_SMOKE_WAIT", "60"))  # seconds, per step

# Where the buttons are, in stage points (the stage is 1200 wide). The hub
# stacks its game buttons 160 + 20 apart from the middle of the stage, the
# domino button on row 3 (src/game/hub/GameSelectSceneObject.cpp); the menu
# puts practice in the middle (src/game/hub/GameMenuSceneObject.cpp); the
# tutorial's play button sits low on its panel (UIPopup_Tutorial.cpp).
DOMINO_BUTTON = (600, 800 + 3 * 180)
PRACTICE_BUTTON = (600, 800)
TUTORIAL_PLAY = (600, 1300)
# The brown caption band at the top of the tutorial's panel, right of the
# caption, where the board shows its grey top bar: the tray's red tiles
# reach up behind the play button, so its face alone does not tell that the
# panel has come.
TUTORIAL_BAND = (1140, 125)
# How far the pointer pulls a tile up out of the tray before heading for the
# slot: past the puzzle's drag threshold of 40.
PULL_UP = 80


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def die_with_parent():
    # Children get SIGKILL when this script dies, even by SIGKILL.
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


def log(message):
    print(f"[smoke {time.monotonic() - START:6.1f}s] {message}", flush=True)


START = time.monotonic()


class Shot:
    """A screenshot of the game window as raw RGB."""

    def __init__(self, data, width, height, name):
        self.data, self.width, self.height, self.name = data, width, height, name

    def _box(self, box):
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        return (max(0, int(x0)), max(0, int(y0)), min(self.width, int(x1)),
                min(self.height, int(y1)))

    def changed(self, other, box=None, fuzz=40, step=3):
        """Share of sampled pixels in box whose colour moved more than fuzz."""
        x0, y0, x1, y1 = self._box(box)
        moved = total = 0
        a, b, w = self.data, other.data, self.width
        for y in range(y0, y1, step):
            row = y * w * 3
            for x in range(x0, x1, step):
                i = row + x * 3
                total += 1
                if (abs(a[i] - b[i]) > fuzz or abs(a[i + 1] - b[i + 1]) > fuzz
                        or abs(a[i + 2] - b[i + 2]) > fuzz):
                    moved += 1
        return moved / total if total else 0.0

    def colour(self, box):
        """The mean red, green and blue in box."""
        x0, y0, x1, y1 = self._box(box)
        sums, n = [0, 0, 0], 0
        for y in range(y0, y1, 2):
            for x in range(x0, x1, 2):
                i = (y * self.width + x) * 3
                for c in range(3):
                    sums[c] += self.data[i + c]
                n += 1
        return [v / n for v in sums] if n else [0.0, 0.0, 0.0]

    def brightness(self, box):
        return sum(self.colour(box)) / 3

    def vivid(self, box):
        """A button's face: a strong warm colour, not a fading or dimmed one."""
        r, g, b = self.colour(box)
        return r > 150 and max(r, g, b) - min(r, g, b) > 80


class Session:
    def __init__(self, game, workdir):
        self.game_path = game
        self.dir = workdir
        self.xvfb = self.game = None
        self.env = dict(os.environ)
        self.window = None
        self.shots = 0
        self.log_path = os.path.join(workdir, "game.log")
        self.log_seen = 0

    # ---- processes ---------------------------------------------------------

    def start_xvfb(self):
        read_end, write_end = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                stderr=open(os.path.join(self.dir, "xvfb.log"), "w"),
                preexec_fn=die_with_parent)
        except OSError as e:
            raise Skip(f"Xvfb cannot start: {e}")
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or self.xvfb.poll() is not None:
                raise Skip("Xvfb did not report a display (see xvfb.log)")
            ready, _, _ = select.select([read_end], [], [], left)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise Skip("Xvfb closed its display pipe without a number")
                number += chunk
        os.close(read_end)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        log(f"Xvfb on display {self.env['DISPLAY']}")
        # xdotool and import must both reach the display.
        for probe in (["xdotool", "getmouselocation"], ["import", "-window", "root", "-crop",
                                                         "1x1+0+0", "rgb:-"]):
            if self.run(probe, check=False).returncode != 0:
                raise Skip(f"{probe[0]} cannot use the Xvfb display")

    def start_game(self):
        env = dict(self.env)
        env["SDL_VIDEODRIVER"] = "x11"
        env["SDL_AUDIODRIVER"] = "dummy"
        if "ASAN_OPTIONS" in env:
            # The sanitizer build: SDL unloads the X11 libraries it opened
            # before the leak check runs, which then blames their caches on
            # an unknown module that no suppression can name. The headless
            # tests check the game's own leaks; here the errors still count.
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        storage = os.path.join(self.dir, "storage")
        os.makedirs(storage, exist_ok=True)
        self.game = subprocess.Popen(
            [self.game_path, "--storage", storage], env=env,
            stdout=open(os.path.join(self.dir, "game.out"), "w"),
            stderr=open(self.log_path, "w"), preexec_fn=die_with_parent)
        log(f"game started, pid {self.game.pid}")

    def close(self):
        for proc in (self.game, self.xvfb):
            if proc and proc.poll() is None:
                proc.kill()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    pass

    def run(self, args, check=True, capture=False):
        result = subprocess.run(args, env=self.env, timeout=30,
                                stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                                stderr=subprocess.PIPE)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.decode().strip()}")
        return result

    def alive(self):
        if self.game.poll() is not None:
            raise Failure(f"the game exited with {self.game.returncode} (see game.log)")

    # ---- waiting ------------------------------------------------------------

    def until(self, what, test, timeout=WAIT, pause=0.2):
        deadline = time.monotonic() + timeout
        while True:
            self.alive()
            result = test()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure(f"timed out after {timeout:.0f}s waiting for {what}")
            time.sleep(pause)

    def log_line(self, pattern, what):
        """Waits for a line of the game's log newer than the last one found."""
        regex = re.compile(pattern)

        def find():
            with open(self.log_path, errors="replace") as f:
                lines = f.read().splitlines()
            for i in range(self.log_seen, len(lines)):
                m = regex.search(lines[i])
                if m:
                    self.log_seen = i + 1
                    return m
            return None

        return self.until(what, find)

    def find_window(self):
        def search():
            r = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                         check=False, capture=True)
            ids = r.stdout.decode().split()
            return ids[0] if r.returncode == 0 and ids else None

        self.window = self.until("the game window", search)
        geometry = self.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                            capture=True).stdout.decode()
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        self.width, self.height = int(values["WIDTH"]), int(values["HEIGHT"])
        log(f"window {self.window}, {self.width} x {self.height}")

    def read_layout(self):
        """Stage to window, from the lines the game logs when it sizes its stage."""
        stage = self.log_line(r"Resize stage:([\d.]+) x ([\d.]+)", "the stage size")
        viewport = self.log_line(r"Resize viewport:([\d.]+) x ([\d.]+)", "the viewport size")
        sw, sh = float(stage[1]), float(stage[2])
        vw, vh = float(viewport[1]), float(viewport[2])
        self.scale = (vw / sw, vh / sh)
        # The viewport is centred across the window and starts at its top.
        self.origin = ((self.width - vw) / 2, 0.0)

    def to_window(self, point):
        return (round(self.origin[0] + point[0] * self.scale[0]),
                round(self.origin[1] + point[1] * self.scale[1]))

    def box(self, centre, half_w, half_h):
        """A window box around a stage point, half sizes in stage points."""
        x0, y0 = self.to_window((centre[0] - half_w, centre[1] - half_h))
        x1, y1 = self.to_window((centre[0] + half_w, centre[1] + half_h))
        return (x0, y0, x1, y1)

    def face(self, button):
        """A strip of a wide button's face left of its label."""
        return self.box((button[0] - 200, button[1]), 60, 15)

    # ---- the screen ---------------------------------------------------------

    def shot(self, name):
        self.alive()
        r = self.run(["import", "-window", self.window, "-depth", "8", "rgb:-"], capture=True)
        data = r.stdout
        if len(data) != self.width * self.height * 3:
            raise Failure(f"screenshot {name}: {len(data)} bytes for "
                          f"{self.width} x {self.height}")
        self.shots += 1
        if KEEP:
            path = os.path.join(KEEP, f"{self.shots:02d}_{name}.png")
            subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8",
                            "rgb:-", path], input=data, env=self.env, timeout=30)
        return Shot(data, self.width, self.height, name)

    def settled(self, name, box=None, since=None, button=None, differ=0.05, quiet=0.01):
        """Polls until box stops changing between two shots (and, with since,
        differs from that shot by more than differ; with button, a box or a
        list of boxes, shows a button's face in each); returns the last shot."""
        previous = [self.shot(name)]

        def steady():
            current = self.shot(name)
            still = current.changed(previous[0], box) <= quiet
            moved = since is None or current.changed(since, box) > differ
            buttons = [] if button is None else button if isinstance(button, list) else [button]
            shown = all(current.vivid(b) for b in buttons)
            previous[0] = current
            return current if still and moved and shown else None

        return self.until(f"the screen to settle on {name}", steady, pause=0.3)

    # ---- the pointer --------------------------------------------------------

    def move(self, point):
        x, y = point
        self.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y)])

    def click(self, stage_point):
        point = self.to_window(stage_point)
        self.move(point)
        time.sleep(0.1)
        self.run(["xdotool", "mousedown", "1"])
        time.sleep(0.1)
        self.run(["xdotool", "mouseup", "1"])

    def drag(self, stage_path, steps=12, pause=0.03):
        """Presses at the first point and moves through the others in small
        steps; leaves the button down."""
        points = [self.to_window(p) for p in stage_path]
        self.move(points[0])
        time.sleep(0.1)
        self.run(["xdotool", "mousedown", "1"])
        time.sleep(0.1)
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            for i in range(1, steps + 1):
                self.move((round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps)))
                time.sleep(pause)

    # ---- the play -----------------------------------------------------------

    def play(self):
        self.start_xvfb()
        self.start_game()
        self.find_window()
        self.read_layout()
        first = self.shot("first")

        # The hub: the domino button shows, over whatever came first.
        self.log_line(r"Loading scene: 'gameSelect'", "the hub")
        domino_box = self.box(DOMINO_BUTTON, 200, 50)
        hub = self.settled("hub", domino_box, since=first, button=self.face(DOMINO_BUTTON))
        self.click(DOMINO_BUTTON)

        self.log_line(r"Loading scene: 'dominoMenu'", "the domino menu")
        practice_box = self.box(PRACTICE_BUTTON, 200, 50)
        menu = self.settled("menu", practice_box, since=hub, button=self.face(PRACTICE_BUTTON))
        if menu.changed(hub) < 0.2:
            raise Failure("the domino menu looks like the hub")
        self.click(PRACTICE_BUTTON)

        # The first practice level opens with a tutorial over the board.
        self.log_line(r"Loading scene: 'dominoGame'", "the board")
        # Its play button comes a moment after the board; before it, that
        # spot shows the board's backdrop.
        play_box = self.box(TUTORIAL_PLAY, 150, 50)
        tutorial = self.settled("tutorial", play_box, since=menu,
                                button=[self.face(TUTORIAL_PLAY), self.box(TUTORIAL_BAND, 20, 10)])
        self.click(TUTORIAL_PLAY)

        # Closed, it leaves the helping hand showing a move.
        hand = self.log_line(
            r"Helping hand: tile (\d+) at (-?\d+), (-?\d+) onto slot (\S+) at (-?\d+), (-?\d+), "
            r"the finger lifts at (-?\d+), (-?\d+)", "the helping hand")
        tile = (int(hand[2]), int(hand[3]))
        slot = (int(hand[5]), int(hand[6]))
        lift = (int(hand[7]), int(hand[8]))
        log(f"tile {hand[1]} at {tile} goes to slot {hand[4]} at {slot}, lift at {lift}")
        tray_box = self.box(tile, 60, 60)
        # The slot's left end: away from the hand, which hangs down to the
        # right of its fingertip on the slot's centre.
        slot_probe = self.box((slot[0] - 100, slot[1]), 40, 25)
        board = self.settled("board", play_box, since=tutorial)
        empty = board.brightness(slot_probe)

        # The drag: up out of the tray, then across onto the slot.
        self.drag([tile, (tile[0], tile[1] - PULL_UP), lift])
        held = self.until("the tile over its slot",
                          lambda: (s := self.shot("held")).brightness(slot_probe) > empty + 40
                          and s)
        self.run(["xdotool", "mouseup", "1"])
        self.log_line(r"'goodMove'", "the game to take the move")

        # It stays: the slot keeps the tile, the tray misses it.
        placed = self.settled("placed", slot_probe)
        time.sleep(1.5)
        later = self.shot("later")
        for shot in (placed, later):
            if shot.brightness(slot_probe) < empty + 40:
                raise Failure(f"the slot is empty again on {shot.name}: the tile went back")
        if later.changed(board, tray_box) < 0.2:
            raise Failure("the tray still shows the tile where it was")
        if held.changed(board, slot_probe) < 0.2:
            raise Failure("the slot looked the same with the tile held over it")

        # A clean quit: SDL turns SIGTERM into a quit event; the game saves.
        self.alive()
        self.game.send_signal(signal.SIGTERM)
        try:
            code = self.game.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not quit within the wait after SIGTERM")
        if code != 0:
            raise Failure(f"the game quit with {code}")
        if not os.path.isfile(os.path.join(self.dir, "storage", "save_v1_0.json")):
            raise Failure("the game quit without writing its save")
        log("the game quit cleanly")


KEEP = None


def main(argv):
    global KEEP
    if len(argv) < 2:
        print(__doc__)
        return 2
    game = os.path.abspath(argv[1])
    if "--keep" in argv:
        KEEP = os.path.abspath(argv[argv.index("--keep") + 1])
        os.makedirs(KEEP, exist_ok=True)
    missing = [t for t in ("Xvfb", "xdotool", "import") if not shutil.which(t)]
    if missing:
        print(f"SKIP: not installed: {', '.join(missing)} (scripts/setup installs them)")
        return SKIP
    if not os.access(game, os.X_OK):
        print(f"no game binary at {game}")
        return 1
    # A signal ends the run through the cleanup below, not around it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    with tempfile.TemporaryDirectory(prefix="zu_smoke_") as workdir:
        session = Session(game, workdir)
        try:
            session.play()
            log(f"passed, {session.shots} screenshots")
            return 0
        except Skip as e:
            print(f"SKIP: {e}")
            return SKIP
        except Failure as e:
            print(f"FAILED: {e}")
            if KEEP:
                shutil.copy(session.log_path, KEEP)
            else:
                with open(session.log_path, errors="replace") as f:
                    print("--- the game's log, last lines ---")
                    print("".join(f.readlines()[-40:]))
            return 1
        finally:
            session.close()
            if KEEP and os.path.exists(session.log_path):
                shutil.copy(session.log_path, KEEP)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
