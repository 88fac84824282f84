#!/usr/bin/env bash
# Share of one core the game uses in a real window: idle in the main menu, then
# in a running game against the computer (started with the mouse through the
# setup, clicked by xdotool at the 1280 x 720 layout's places): its first
# seconds, then while it waits on the player's move. Each figure is the
# process's user + system time over a measured span of wall time.
#   xvfb-run -a -s "-screen 0 1280x720x24" tools/startup/cpu-use.sh build/release/app/backgammon [seconds]
set -euo pipefail
game=${1:?usage: cpu-use.sh path/to/backgammon [seconds]}
span=${2:-10}
command -v xdotool >/dev/null || { echo "cpu-use.sh needs xdotool" >&2; exit 2; }
log=$(mktemp)
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$log" "$data"' EXIT
XDG_DATA_HOME="$data" "$game" >"$log" 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {  # prints the percentage of one core over $span seconds
  local t0 w0 t1 w1
  t0=$(ticks); w0=$(date +%s.%N)
  sleep "$span"
  t1=$(ticks); w1=$(date +%s.%N)
  echo "($t1 - $t0) / $(getconf CLK_TCK) / ($w1 - $w0) * 100" | bc -l | xargs printf '%.1f'
}
for _ in $(seq 1 300); do grep -q "World: main menu shown" "$log" && break; sleep 0.1; done
grep -q "World: main menu shown" "$log" || { echo "no main menu" >&2; cat "$log" >&2; exit 1; }
sleep 3  # the intro's last frames
echo "idle main menu: $(measure) % of one core"
window=$(xdotool search --pid "$pid" | head -1)
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-1}"; }
click 310 232 2   # Play offline
click 990 595 0   # Start game
echo "game start (colour notice, opening roll, first turns): $(measure) % of one core"
grep -q "Setup or Reset complete" "$log" || { echo "the game did not start" >&2; tail -20 "$log" >&2; exit 1; }
before=$(grep -c "SendWorkingDone" "$log" || true)
echo "game waiting on the player's move: $(measure) % of one core ($(( $(grep -c "SendWorkingDone" "$log" || true) - before )) steps shown)"
