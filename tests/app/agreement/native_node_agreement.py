#!/usr/bin/env python3
"""Runs the native fingerfall and the web build's (under node) on a table of cases and
checks that they agree byte for byte: the JSON result line, the log, the exit code,
screen captures and the preference file.

usage: native_node_agreement.py NATIVE_CLI NODE WEB_CLI SOURCE_DIR WORK_DIR
"""

import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

DESIGN_W, DESIGN_H = 1080, 1920
PLAY = (540, 1080)      # the start button, in design points
FINGER_Y = 1750         # where the finger is held
CONTINUE = (540, 1160)  # the continue panel's video button


def to_screen(screen, x, y):
    """A design point of 1080x1920 on a screen where the game fills the centred 9:16 area."""
    width, height = screen
    if width * DESIGN_H > height * DESIGN_W:
        h = height
        w = height * DESIGN_W / DESIGN_H
    else:
        w = width
        h = width * DESIGN_H / DESIGN_W
    x0, y0 = (width - w) / 2, (height - h) / 2
    return x0 + x * w / DESIGN_W, y0 + y * h / DESIGN_H


class Script:
    def __init__(self, screen):
        self.screen = screen
        self.events = []

    def at(self, frame, kind, x, y):
        sx, sy = to_screen(self.screen, x, y)
        self.events.append({"frame": frame, "type": kind, "x": sx, "y": sy, "id": 0})
        return self

    def start(self):
        return self.at(5, "down", *PLAY).at(7, "up", *PLAY)

    def hold(self, x, first, last=None):
        self.at(first, "down", x, FINGER_Y)
        if last is not None:
            self.at(last, "up", x, FINGER_Y)
        return self

    def weave(self, first, last, step=15):
        for frame in range(first, last, step):
            self.at(frame, "move", 300 + frame % 480, FINGER_Y - 120 + frame % 90)
        return self


def case(name, script=None, screen=(1080, 1920), scene=None, seed=1, frames=600, dt=None,
         shots=(), prefs=False, dev=False, log=True, extra=()):
    args = ["run", "--headless", "--seed", str(seed), "--frames", str(frames),
            "--screen", "%dx%d" % screen]
    if scene:
        args += ["--scene", scene]
    if dt:
        args += ["--dt", dt]
    if dev:
        args += ["--dev"]
    if log:
        args += ["--log"]
    return command(name, args + list(extra), script=script, shots=shots, prefs=prefs)


def command(name, args, script=None, shots=(), prefs=False, files=(), env=None):
    """files: (source path, name) pairs copied into the run's folder first. env: variables
    to set (None: unset), in which case the asset folder is not given with --assets."""
    return {"name": name, "args": args, "script": script, "shots": list(shots), "prefs": prefs,
            "files": list(files), "env": env}


def cases(source):
    open_field = os.path.join(source, "tests/fixtures/app/open_field.json")
    table = [
        case("start-screen", frames=30, shots=[10]),
        case("idle-long", frames=2000, seed=99),
    ]
    for seed, x in [(1, 120), (2, 540), (3, 900), (7, 300), (12345, 700)]:
        table.append(case("still-finger-seed%d" % seed, Script((1080, 1920)).start().hold(x, 20),
                          seed=seed, frames=3600))
    table.append(case("weave-seed42", Script((1080, 1920)).start().hold(500, 20).weave(30, 2400),
                      seed=42, frames=2400, shots=[600, 2399]))
    for seed in (3, 9, 2024):
        table.append(case("open-field-long-seed%d" % seed,
                          Script((1080, 1920)).start().hold(540, 20).weave(40, 2800, 25),
                          scene=open_field, seed=seed, frames=3000,
                          shots=[1000, 1500, 1900, 2500, 2999]))
    accepted = (Script((1080, 1920)).start().hold(540, 20, 1000)
                .at(1020, "down", *CONTINUE).at(1022, "up", *CONTINUE).hold(540, 1040, 1400))
    table.append(case("death-continue-over", accepted, scene=open_field, frames=1500,
                      prefs=True, shots=[1010]))
    table.append(case("death-continue-dev", accepted, scene=open_field, frames=1500, dev=True))
    refused = Script((1080, 1920)).start().hold(540, 20, 1000).at(1300, "down", 540, 1500)
    table.append(case("death-offer-lapses", refused, scene=open_field, frames=1800, prefs=True))
    for screen in [(1080, 2340), (1080, 2400), (720, 1280), (1536, 2048), (2048, 1536),
                   (390, 844)]:
        script = Script(screen).start().hold(400, 20).weave(30, 1900, 20)
        table.append(case("screen-%dx%d" % screen, script, screen=screen, seed=5, frames=2000,
                          shots=[1999] if screen in [(1080, 2340), (2048, 1536)] else []))
    for dt in ["0.0333333", "0.008333", "0.05", "0.4"]:
        table.append(case("dt-" + dt, Script((1080, 1920)).start().hold(650, 20).weave(30, 1500),
                          seed=11, frames=1500, dt=dt))
    # Frame times at the edges of what the command line reads: both must take or refuse
    # each one alike.
    for i, dt in enumerate(["fast", "nan", "inf", "-0.016", "0", "1e-50", "1e39", "0x1p-6",
                            " 0.016", "0.016x", "1e-3"]):
        table.append(case("dt-edge-%d" % i, frames=90, dt=dt))
    table.append(case("bad-input", '[{"frame": 1, "type": "tap"}]'))
    run_args = case("", frames=120, log=False)["args"]
    table.append(command("assets-from-environment", run_args,
                         env={"FINGERFALL_ASSETS": os.path.join(source, "assets")}))
    table.append(command("assets-from-environment-missing", run_args,
                         env={"FINGERFALL_ASSETS": os.path.join(source, "no-such-folder")}))
    table.append(command("assets-above-the-program", run_args, env={"FINGERFALL_ASSETS": None}))
    table.append(command("check-default",
                         ["check", os.path.join(source, "assets/scenes/main.json")]))
    table.append(command("check-faults",
                         ["check", os.path.join(source, "tests/fixtures/app/three-faults.json")]))
    for scene in ["assets/scenes/main.json", "tests/fixtures/scene/components.json"]:
        table.append(command("capture-" + os.path.basename(scene), ["capture", "scene.json"],
                             files=[(os.path.join(source, scene), "scene.json")]))
    # The bot of the simulation: one seed that dies and one that lives, with recorded inputs.
    table.append(command("simulate", ["simulate", "--seeds", "81..82", "--delay", "250",
                                      "--speed", "3000", "--seconds", "45", "--jobs", "1",
                                      "--save-inputs", "--quiet", "--out", "simulation"]))
    return table


def run(program, c, folder, source):
    """One side of a case, run inside its own folder with the same relative file names on
    both sides, so that messages naming them agree too; returns every output to compare."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    args = program + c["args"]
    env = dict(os.environ)
    if c["env"] is None:
        args += ["--assets", os.path.join(source, "assets")]
    else:
        for key, value in c["env"].items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
    for path, name in c["files"]:
        shutil.copyfile(path, os.path.join(folder, name))
    if c["script"] is not None:
        with open(os.path.join(folder, "input.json"), "w") as f:
            if isinstance(c["script"], str):
                f.write(c["script"])
            else:
                json.dump(c["script"].events, f)
        args += ["--input", "input.json"]
    for frame in c["shots"]:
        args += ["--screenshot", "%d:shot%d.png" % (frame, frame)]
    if c["prefs"]:
        args += ["--prefs", "."]
    done = subprocess.run(args, cwd=folder, env=env, capture_output=True, timeout=600)
    outputs = {"exit code": str(done.returncode).encode(), "stdout": done.stdout,
               "stderr": done.stderr}
    for below, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(below, name)
            if path != os.path.join(folder, "input.json"):
                with open(path, "rb") as f:
                    outputs[os.path.relpath(path, folder)] = f.read()
    return outputs


def compare(c, native, node, source, work):
    a = run(native, c, os.path.join(work, c["name"], "native"), source)
    b = run(node, c, os.path.join(work, c["name"], "node"), source)
    problems = []
    for key in sorted(set(a) | set(b)):
        if key not in a or key not in b:
            problems.append("%s: only the %s run wrote it" % (key, "native" if key in a else "node"))
        elif a[key] != b[key]:
            problems.append("%s differs:\n  native: %r\n  node:   %r" % (key, a[key][:300],
                                                                      b[key][:300]))
    return c["name"], problems, a


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    native_cli, node, web_cli, source, work = map(os.path.abspath, sys.argv[1:])
    if not os.path.isfile(web_cli):
        sys.exit("the web build's command line %s is missing: build the web preset first "
                 "(cmake --preset web && cmake --build --preset web)" % web_cli)
    native, on_node = [native_cli], [node, web_cli]
    table = cases(source)
    failures = outputs_compared = 0
    jobs = max(1, min(4, os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = pool.map(lambda c: compare(c, native, on_node, source, work), table)
        for name, problems, outputs in results:
            outputs_compared += len(outputs)
            summary = outputs["stdout"].decode(errors="replace").strip().splitlines()
            if problems:
                failures += 1
                print("DIFFERENT %s\n  %s" % (name, "\n  ".join(problems)))
            else:
                print("same      %-26s %s" % (name, summary[-1] if summary else
                                               "exit " + outputs["exit code"].decode()))
    print("%d of %d cases byte-identical (%d outputs compared)" %
          (len(table) - failures, len(table), outputs_compared))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
