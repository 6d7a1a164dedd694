#!/usr/bin/env python3
"""Takes the README's screenshots into docs/screenshots.

    tools/screenshots/take.py FINGERFALL

The desktop pictures come from the real window at 540x960 under a private Xvfb,
played with xdotool (banner and house ads included); the other screen shapes
from the headless runner. Both play the open-field copy of the default scene
(the same groups, but harmless), so a scripted finger can reach the continue
offer: start, a run with several groups, the continue panel counting down,
game over with a new best, the settings open.
"""

import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENE = os.path.join(ROOT, "tests", "fixtures", "app", "open_field.json")
OUT = os.path.join(ROOT, "docs", "screenshots")

# Design points (1080 x 1920, origin top left) of what the script presses.
PLAY = (540, 1080)
HOLD = (540, 1400)
SKIP = (540, 1320)
GEAR = (160, 1360)
# A sweep left and right while holding, so the marker and its trail move.
SWEEP = [0, 60, 120, 180, 120, 60, 0, -60, -120, -180, -120, -60]


def area(width, height, bottom=0):
    """The centred 9:16 picture of a screen whose bottom strip is kept free."""
    h = height - bottom
    if width * 16 >= h * 9:
        w = h * 9 / 16
        return (width - w) / 2, 0, w, h
    ah = width * 16 / 9
    return 0, (h - ah) / 2, width, ah


def to_screen(point, box):
    x0, y0, w, h = box
    return round(x0 + point[0] * w / 1080), round(y0 + point[1] * h / 1920)


def headless(game, width, height, prefix):
    box = area(width, height)
    fps = 60
    events, shots = [], []
    t = 2

    def tap(point, at):
        x, y = to_screen(point, box)
        events.append({"frame": at, "type": "down", "x": x, "y": y, "id": 0})
        events.append({"frame": at + 1, "type": "up", "x": x, "y": y, "id": 0})

    shots.append((60, "start"))
    tap(PLAY, 70)
    hx, hy = to_screen(HOLD, box)
    events.append({"frame": 100, "type": "down", "x": hx, "y": hy, "id": 0})
    t = 100
    for i in range(1, 17 * fps // 20):  # 17 s of play, a move every 20 frames
        t += 20
        dx = SWEEP[i % len(SWEEP)] * box[2] / 1080
        events.append({"frame": t, "type": "move", "x": round(hx + dx), "y": hy, "id": 0})
    shots.append((100 + 13 * fps, "play"))
    t += 10
    events.append({"frame": t, "type": "up", "x": hx, "y": hy, "id": 0})  # past 150: the offer
    shots.append((t + 90, "continue"))
    tap(SKIP, t + 100)
    shots.append((t + 100 + 110, "over"))
    tap(GEAR, t + 100 + 120)
    shots.append((t + 100 + 160, "settings"))
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(events, f)
        script = f.name
    args = [game, "run", "--headless", "--scene", SCENE, "--screen", "%dx%d" % (width, height),
            "--frames", str(shots[-1][0] + 2), "--input", script, "--seed", "3"]
    files = []
    for frame, name in shots:
        files.append(os.path.join(OUT, "%s_%s.png" % (name, prefix)))
        args += ["--screenshot", "%d:%s" % (frame, files[-1])]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    os.remove(script)
    # Half size each way keeps the repository small; the picture reads the same.
    for f in files:
        subprocess.run(["/usr/bin/convert", f, "-resize", "50%", f], check=True)


def desktop(game):
    """The real window at 540 x 960; the banner keeps the bottom 75 pixels."""
    work = tempfile.mkdtemp()
    display_file = os.path.join(work, "display")
    with open(display_file, "w") as fd:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                pass_fds=(3,) if os.dup2(fd.fileno(), 3) == 3 else (), stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.getsize(display_file) > 0:
            break
        time.sleep(0.1)
    env = dict(os.environ, DISPLAY=":" + open(display_file).read().strip(), HOME=work,
               XDG_DATA_HOME=os.path.join(work, "data"))
    services = json.load(open(os.path.join(ROOT, "assets", "settings", "services.json")))
    services["probeUrl"] = "http://127.0.0.1:9/"
    json.dump(services, open(os.path.join(work, "services.json"), "w"))
    env["FINGERFALL_SERVICE_SETTINGS"] = os.path.join(work, "services.json")
    game_proc = subprocess.Popen([game, "--scene", SCENE, "--quit-after", "100000"], env=env,
                                 stderr=subprocess.DEVNULL)
    try:
        window = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "^Fingerfall$"], env=env, capture_output=True, text=True).stdout.split()[0]
        box = area(540, 960, 75)

        def x(*args):
            subprocess.run(["xdotool"] + [str(a) for a in args], env=env, check=True)

        def at(point):
            return to_screen(point, box)

        def shot(name):
            subprocess.run(["/usr/bin/import", "-window", window, os.path.join(OUT, name + ".png")],
                           env=env, check=True)

        x("windowfocus", "--sync", window)
        time.sleep(3)  # the banner loads
        shot("start")
        x("mousemove", "--window", window, *at(PLAY), "click", "1")
        time.sleep(0.6)
        hx, hy = at(HOLD)
        x("mousemove", "--window", window, hx, hy, "mousedown", "1")
        started = time.time()
        i = 0
        # Past 150 (15 s at 60 frames a second) with room to spare for a slower machine.
        while time.time() - started < 22:
            i += 1
            x("mousemove", "--window", window, round(hx + SWEEP[i % len(SWEEP)] * box[2] / 1080), hy)
            time.sleep(0.3)
            if 12.5 < time.time() - started < 12.9:
                shot("play")
        x("mouseup", "1")
        time.sleep(1.6)
        shot("continue")
        x("mousemove", "--window", window, *at(SKIP), "click", "1")
        time.sleep(1.7)
        shot("over")
        x("mousemove", "--window", window, *at(GEAR), "click", "1")
        time.sleep(0.8)
        shot("settings")
        x("mousemove", "--window", window, *at(GEAR), "click", "1")
        time.sleep(0.5)
        # A short run: no offer, so the interstitial follows the result screen.
        x("mousemove", "--window", window, *at(PLAY), "click", "1")
        time.sleep(0.6)
        x("mousemove", "--window", window, hx, hy, "mousedown", "1")
        time.sleep(1.5)
        x("mouseup", "1")
        time.sleep(2.8)
        shot("ad")
    finally:
        game_proc.terminate()
        game_proc.wait()
        xvfb.terminate()
        xvfb.wait()


def main():
    game = os.path.abspath(sys.argv[1])
    os.makedirs(OUT, exist_ok=True)
    desktop(game)
    for width, height, name in ((1080, 2400, "1080x2400"), (1080, 1920, "1080x1920"), (1536, 2048, "1536x2048")):
        headless(game, width, height, name)
    print("screenshots in", OUT)


if __name__ == "__main__":
    main()
