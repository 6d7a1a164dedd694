#!/usr/bin/env bash
# End to end: the real windowed game on a private Xvfb display, played with
# xdotool. Presses play, then on the start area, holds and moves the finger, lifts it,
# closes the interstitial, screenshots each stage, quits, and checks the
# game's --report: a run began, the distance grew, the run ended and the score
# was stored in a data folder of its own (never the user's); the run was
# recorded, and its replay, headless and in the window, ends as the run did.
#
#   desktop_e2e.sh FINGERFALL OUT_DIR
#
# Leaves start.png, ready.png, play.png, ad.png, over.png, report.json, game.log,
# replay.json and replay.log in
# OUT_DIR. Exit code 77: skipped (no Xvfb, xdotool or ImageMagick).
set -euo pipefail

game=$1
# The project folder (this script lives in tests/app/desktop/).
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
out=$2

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# ImageMagick's own import (an earlier one on PATH may be something else).
import=/usr/bin/import
[ -x "$import" ] || { echo "SKIP: ImageMagick's import is not installed"; exit 77; }

# Everything happens in a folder of its own (another run of this test may share
# OUT_DIR); the results are copied to OUT_DIR at the end, pass or fail.
mkdir -p "$out"
work=$(mktemp -d)
run="$work/run"
mkdir -p "$run"
xvfb_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -f "$out"/*.png "$out"/report.json "$out"/game.log "$out"/replay.*
    cp "$run"/* "$out"/ 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- game log (last lines)"
    tail -n 40 "$run/game.log" 2>/dev/null || true
    exit 1
}

# Xvfb picks a free display and writes its number on fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n 1 "$work/display")"

# A home of its own: the game's preferences and screenshots stay in here.
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"
# SDL and the GL driver keep allocations past exit: no leak check for the windowed game.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The connectivity probe asks a closed port on this machine, never the internet.
sed 's|"probeUrl": *"[^"]*"|"probeUrl": "http://127.0.0.1:9/"|' "$source_dir/assets/settings/services.json" \
    > "$work/services.json"
export FINGERFALL_SERVICE_SETTINGS="$work/services.json"

# --quit-after is the backstop; the test quits the game itself (SIGTERM is SDL's quit).
"$game" --log --report "$run/report.json" --quit-after 3000 2>"$run/game.log" &
game_pid=$!

# Waits until the game's log has a line matching the pattern, for at most $2 seconds.
wait_for_log() {
    local pattern=$1 tenths=$(($2 * 10))
    for _ in $(seq "$tenths"); do
        grep -q -- "$pattern" "$run/game.log" && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game exited while waiting for \"$pattern\""
        sleep 0.1
    done
    fail "no \"$pattern\" in the game's log within $2 s"
}
shot() { "$import" -window "$window" "$run/$1.png" || fail "cannot screenshot $1"; }

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Fingerfall$' | head -n 1) || true
[ -n "$window" ] || fail "no Fingerfall window within 20 s"
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true

# The banner loads in 2 s: let the start screen show it.
wait_for_log "House ads: initialise" 10
sleep 2.5
shot start

# The play button opens the start area; press there, hold, move a little, lift.
# The banner keeps the bottom 75 pixels: the 9:16 picture is the 498 x 885 above
# it, so the button (design y 1080 of 1920) is at y 498.
xdotool mousemove --window "$window" 270 498 click 1
wait_for_log "StartGame" 5
sleep 0.5
shot ready
x=270
y=760
xdotool mousemove --window "$window" "$x" "$y"
xdotool mousedown 1
wait_for_log "Game Begin" 5
# A slow sweep left and right, drifting up: the marker and its trail follow.
sweep=(0 12 24 36 48 36 24 12 0 -12 -24 -36 -48 -36 -24 -12)
for step in $(seq 1 50); do
    xdotool mousemove --window "$window" $((x + sweep[step % 16])) $((y - step))
    sleep 0.1
    if [ "$step" = 40 ]; then shot play; fi
done
xdotool mouseup 1
wait_for_log "Death count --- 1" 5

# The interstitial after the run fades in; its close button appears after 2 s, top right.
wait_for_log "House ads: show interstitial" 5
sleep 1
shot ad
sleep 1.5
xdotool mousemove --window "$window" 460 46 click 1
wait_for_log "House ads: closed interstitial" 5
sleep 1.5
shot over

# No sound card here: the game says so in one line of its own, not a wall of
# the audio library's errors.
if grep -q "^ALSA lib" "$run/game.log"; then fail "the audio library's errors reached the terminal"; fi
[ "$(grep -c "^Audio: " "$run/game.log")" -le 1 ] || fail "more than one line about the audio device"

kill -TERM "$game_pid"
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit within 10 s"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || fail "the game exited with status $status"

python3 - "$run/report.json" "$work" <<'EOF' || fail "the report does not show a stored run"
import json, os, sys

report_path, work = sys.argv[1], sys.argv[2]
r = json.load(open(report_path))
problems = []
def check(ok, what):
    if not ok:
        problems.append(what)

check(r["frames"] > 60, "too few frames: %d" % r["frames"])
check(r["runsBegun"] >= 1, "no run began")
check(r["maxDistance"] > 0, "the distance never grew")
check(r["runsEnded"] >= 1 and r["state"] == "OVER", "the run did not end (state %s)" % r["state"])
check(r["lastScore"] > 0 and r["lastScore"] == round(r["distance"]),
      "lastScore %s is not the run's score (distance %s)" % (r["lastScore"], r["distance"]))
check(r["bestScore"] >= r["lastScore"], "bestScore below lastScore")
for line in ("Game Begin", "Death count --- 1"):
    check(line in r["log"], "no \"%s\" in the report's log" % line)
folder = r["dataFolder"]
check(os.path.realpath(folder).startswith(os.path.realpath(work)),
      "data folder %s is outside the test's home" % folder)
prefs = os.path.join(folder, "prefs.json")
check(os.path.isfile(prefs) and "lastScore" in open(prefs).read(), "no lastScore in " + prefs)
for p in problems:
    print(p)
print("frames %d, CPU per frame median %.3f ms (mid-run %.3f ms, p95 %.3f ms), first frame %.0f ms"
      % (r["frames"], r["cpuMsMedian"], r["playCpuMsMedian"], r["playCpuMsP95"], r["firstFrameMs"]))
sys.exit(1 if problems else 0)
EOF

# The run was recorded; played back headless and in the window it ends as it did.
replays="$XDG_DATA_HOME/Fingerfall/Fingerfall/replays"
[ -f "$replays/run-000001.json" ] || fail "no recorded run in $replays"
[ -f "$replays/best.json" ] || fail "the run's new best was not kept as best.json"
cp "$replays/run-000001.json" "$run/replay.json"
recorded=$(grep -o '"result":{[^}]*}' "$run/replay.json" | head -n 1 | cut -c10-)
headless=$("$game" run --headless --replay "$run/replay.json" 2>"$run/replay.log") ||
    fail "the headless replay failed: $(cat "$run/replay.log")"
[ "$headless" = "$recorded" ] ||
    fail "the headless replay ended otherwise: $headless, recorded $recorded"
frames=$(grep -o '"frames":[0-9]*}' <<<"$recorded" | tr -dc 0-9)
started=$EPOCHREALTIME
windowed=$("$game" replay "$run/replay.json" --quit-after "$frames" 2>>"$run/replay.log") ||
    fail "the window replay failed: $(cat "$run/replay.log")"
finished=$EPOCHREALTIME
[ "$windowed" = "$recorded" ] ||
    fail "the window replay ended otherwise: $windowed, recorded $recorded"
# At the speed played: the frames it shows (from a second before the run) take their time.
python3 - "$run/replay.json" "$started" "$finished" <<'EOF' || fail "the window replay did not play at the recorded speed"
import json, sys
replay = json.load(open(sys.argv[1]))
elapsed = float(sys.argv[3]) - float(sys.argv[2])
times, dt = [], None
for entry in replay["frames"]:
    dt = entry.get("dt", dt)
    times += [dt] * entry.get("repeat", 1)
shown = sum(times[max(replay["runFrom"] - 60, 0):])
print("window replay: %.2f s for %.2f s of play" % (elapsed, shown))
sys.exit(0 if elapsed >= 0.95 * shown else 1)
EOF
# Foreign files are refused, with the reason and a failing exit code.
for command in "run --headless --replay" "replay"; do
    if $game $command "$run/report.json" >/dev/null 2>"$run/refused.log"; then
        fail "fingerfall $command accepted a report as a replay"
    fi
    grep -q "not a replay" "$run/refused.log" || fail "no reason given: $(cat "$run/refused.log")"
done
echo "PASS"
